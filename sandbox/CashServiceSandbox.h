// The sandbox's cash-reward service behind the Java class
// com.kx4.companysdk.windfallsdk.KX4WindfallSDK. It keeps the player's cash
// (in the player's currency) and service coins in its own SQLite file,
// cash-service.db in the data directory, and answers like the service:
//
// - a launched event grants the reward that the game's pool tables give for
//   that ID ("JsonFile/DaruDeze_Windfall" for 1-18, "JsonFile/DaruDeze_LuckyDraw"
//   for 19-59): reward type 1 is cash in US dollars (converted at the dollar
//   rate), any other type service coins; the reply is "ID,4,value" or
//   "ID,5,value", and "0" when nothing is granted;
// - user-info and currency getters give the sentinels ("-1", -1) until the
//   first successful refresh of their kind, then the current figures;
// - offline or not ready, every request is answered with a failure and
//   nothing is granted; isSDKReady answers the settings' `ready`;
// - its pages (detail, gift card, cash-out) are a SandboxOverlay; closing one
//   sends the notification "CSGiftExitNotificationName".
//
// Every answer is a named message to the object the request named, after the
// reply delay. Keys and secrets passed to init are dropped, never kept.
//
// Its file is written as each request is handled (the service keeps its own
// books; the game's frame does not hold them), and it counts the events that
// granted a reward ("granted_events"), so a test can compare what the game
// counted with what the service paid.
//
//   CashServiceSandbox cash(settings, replies, dataDir, resources);   // throws platform::StoreError
//   cash.Register(bridge);
//   CashServiceSandbox inMemory(settings, replies, std::make_unique<platform::MemorySettingsStore>(), resources);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Resources;
class SettingsStore;
}  // namespace platform

namespace sandbox {

class ReplyQueue;
class SandboxJavaBridge;
struct SandboxSettings;

class CashServiceSandbox {
public:
    static constexpr const char* kClass = "com.kx4.companysdk.windfallsdk.KX4WindfallSDK";
    static constexpr const char* kFileName = "cash-service.db";
    static constexpr const char* kExitNotification = "CSGiftExitNotificationName";

    CashServiceSandbox(SandboxSettings& settings, ReplyQueue& replies, const std::filesystem::path& dataDir,
                       const platform::Resources& resources);
    // Its books in `store` instead of a file (the economy simulator's players).
    CashServiceSandbox(SandboxSettings& settings, ReplyQueue& replies, std::unique_ptr<platform::SettingsStore> store,
                       const platform::Resources& resources);
    ~CashServiceSandbox();

    void Register(SandboxJavaBridge& bridge);

    // The balances as the service holds them.
    double cash() const;  // in the player's currency
    int coin() const;
    // Events that granted a reward, over the file's life.
    int grantedEvents() const;
    int statisticsUploads() const { return statisticsUploads_; }
    // The next launched event is answered "0" (no reward), whatever its ID.
    void AnswerNextEventWithZero() { ++zeroReplies_; }

    // The reward the pool tables give for an event ID: type 4 (cash, `value`
    // in dollars) or 5 (service coins); empty for an ID with no row.
    struct Reward {
        int type = 0;
        std::string value;  // as the table writes it
    };
    std::optional<Reward> RewardFor(int eventId);

    // A shop article in the service's text form: nine "|"-separated fields.
    struct Article {
        int id, type;
        std::string name, image, price;  // price: display text, in dollars
        int pointPrice;                  // price in service coins
        std::string description;
        int stock, redeemWay;
        double cashPrice;                // dollars, for a cash redemption
    };
    static std::string GoodsText(const std::vector<Article>& articles);

private:
    bool Available() const;
    void Reply(const std::string& object, const std::string& method, const std::string& payload);
    void LaunchEvent(int eventId, const std::string& object, const std::string& method);
    bool Redeem(int goodId, int costType);
    void OpenPage(const std::string& title);
    // New balances after `grants` more granted events, written at once.
    void SetBalance(double cash, int coin, int grants);
    void LoadTables();

    SandboxSettings& settings_;
    ReplyQueue& replies_;
    const platform::Resources& resources_;
    std::unique_ptr<platform::SettingsStore> store_;
    bool initialised_ = false;
    bool userInfoLoaded_ = false;
    bool currencyLoaded_ = false;
    bool goodsLoaded_ = false;
    bool recoveryLoaded_ = false;
    int statisticsUploads_ = 0;
    int zeroReplies_ = 0;  // events still to answer "0"
    bool tablesLoaded_ = false;
    std::vector<std::pair<int, Reward>> rewards_;  // event ID and its reward
    std::vector<Article> articles_;
};

}  // namespace sandbox
