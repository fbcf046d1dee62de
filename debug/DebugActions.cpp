// The table of developer actions, one row per action. Every body goes
// through the game's own operations, so each invariant and save path of the
// game holds; the only store write of its own is the day roll, which moves
// the stored start of the current day back by one day length through the
// platform's stored-value helpers and then runs that day's check, so the
// day begins exactly as time would begin it.
//
// To add an action, add a row to its group below (or a new group).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "board/NewSlotMachine.h"
#include "board/Pusher.h"
#include "common/DailyRewardPools.h"
#include "common/GameFlags.h"
#include "common/PropCtrl.h"
#include "debug/DebugAction.h"
#include "debug/DebugReports.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchMask.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"
#include "sandbox/Sandbox.h"
#include "scenes/BoardScene.h"
#include "services/WindfallSDK.h"
#include "shell/GameMain.h"
#include "ui/MainMenu.h"
#include "ui/ShopPanel.h"

namespace {

using Kind = DebugParam::Kind;

// Wraps a body's one-line report with ok = true. The message is moved into the result, so a caller
// may pass a temporary string built with + at no extra cost.
DebugResult Done(std::string message) { return {true, std::move(message)}; }
// The counterpart of Done with ok = false. The bodies return it from their opening checks, and the
// text gives only the reason, without the action's name.
DebugResult Refused(std::string message) { return {false, std::move(message)}; }

// The limits are kept as doubles because DebugParam has one min/max pair for all its kinds; an int
// converts to double exactly. The starting value becomes text, the same form a typed argument has,
// so 500 is stored as "500".
DebugParam IntParam(std::string name, int min, int max, int initial) {
    return {.name = std::move(name), .kind = Kind::Int, .min = double(min), .max = double(max),
            .initial = std::to_string(initial)};
}
// Takes the starting value as text rather than as a double, so the overlay shows it as written:
// "4" stays "4", where std::to_string(4.0) would give "4.000000".
DebugParam NumberParam(std::string name, double min, double max, std::string initial) {
    return {.name = std::move(name), .kind = Kind::Number, .min = min, .max = max, .initial = std::move(initial)};
}
// The first choice doubles as the starting value, so the order of the list matters and the list
// must not be empty: front() on an empty vector is undefined.
DebugParam ChoiceParam(std::string name, std::vector<std::string> choices) {
    // Copied out before the return statement. Its initializers run in order, so by the time
    // .initial is set, choices has already been moved from and its first word could no longer be
    // read.
    std::string first = choices.front();
    return {.name = std::move(name), .kind = Kind::Choice, .choices = std::move(choices), .initial = std::move(first)};
}
// Here min and max limit the length of the text, not a value, and they count bytes. A "€" in UTF-8
// takes three bytes, so it fits a limit of 8 but would not fit a limit of 2.
DebugParam TextParam(std::string name, int minLength, int maxLength, std::string initial) {
    return {.name = std::move(name), .kind = Kind::Text, .min = double(minLength), .max = double(maxLength),
            .initial = std::move(initial)};
}

// What the bodies need, or why they refuse.
CoinCtrl* Coins() { return CoinCtrl::sInstance; }
// Shared reasons, so that rows refusing for the same cause say the same words. Each names what has
// to be running before the action can work.
constexpr const char* kNoEconomy = "the economy is not started";
constexpr const char* kNoBoard = "needs the board (the Main scene)";
constexpr const char* kNoLuckyDraw = "the lucky draw's data is not started";
constexpr const char* kNoScratchPage = "needs the lucky-draw scene (its scratch-card page)";
constexpr const char* kNoSandbox = "talks to the services: only against the desktop sandbox";

// Maps the ITEM word to the economy's item number: wall is 1, and any other word is 2, which can
// only be shake as long as the parameter offers just those two. Parsed choices hold the canonical
// word, so a typed "WALL" still compares equal to "wall". A third item needs a new case here as
// well as a new choice.
int ItemID(const std::string& word) { return word == "wall" ? 1 : 2; }

// ---- days ----------------------------------------------------------------------

// Moves the stored start of the pools' current day back by one day length,
// so the day check that follows begins the next day as time would.
void MoveDayStartBack(const DailyRewardPools& pools) {
    // This changes the store only. The caller must run the day check that belongs to the same
    // pools right afterwards, or the new day begins at whatever later moment that check next runs.
    platform::SettingsStore& store = platform::Settings();
    // The key comes from the pools passed in, so one helper serves both the game's day and the
    // lucky draw's day.
    const char* key = pools.keys().lastRewardTime;
    // The old start is read and shifted, not replaced by a time computed from now. A day that
    // began five hours ago then counts as begun one day length and five hours ago, so the offset
    // within the day is kept.
    const int64_t start = platform::ReadTicks(store, key);
    // The store holds ticks while kDaySeconds is in seconds, hence the multiplication before
    // subtracting.
    platform::WriteTicks(store, key, start - DailyRewardPools::kDaySeconds * platform::kTicksPerSecond);
}

// ---- lucky draw ----------------------------------------------------------------

// Scratches a whole cover away through its mask, a stroke of patches one
// radius apart over every row of it (one upload, as a finger's stroke).
void ScratchAll(ScratchMask& mask) {
    // At least 1, because the loops below advance by this step: with a radius of 0 they would
    // never end.
    const int step = std::max(1, mask.scratchRadius);
    std::vector<engine::Vector2> points;
    // Both loops run one step past the size so that the last row and column reach the edge or go
    // beyond it. With height 100 and step 30, y takes 0, 30, 60, 90 and 120; stopping at the
    // height itself would end at 90. Centres one radius apart leave no pixel further than about
    // 0.71 of a radius from the nearest one.
    for (int y = 0; y < mask.height + step; y += step)
        for (int x = 0; x < mask.width + step; x += step) points.push_back({static_cast<float>(x), static_cast<float>(y)});
    // The points go over in one list, row by row, so the mask handles the whole cover in a single
    // call however many patches it takes.
    mask.ScratchList(points);
}

// ---- services ------------------------------------------------------------------

// Set while an event launched by grant-event waits for its answer and the
// balance refresh after it; then what the service answered.
bool grantPending = false;
// Empty from the moment grant-event starts until the service's callback fills it. It lives at file
// scope because that callback can run after the action's body has returned.
std::string grantAnswer;
// Puts both values back to their starting state. A grantPending left true by an event that was
// never answered would keep grant-event's settled from holding.
engine::ProcessReset resetGrant([] {
    grantPending = false;
    grantAnswer.clear();
});

// The common path of the actions that only change settings. Without a sandbox it refuses and never
// calls change; otherwise change edits the live settings through the reference and the string it
// returns becomes the message. It runs before this function returns, so callers may capture their
// arguments by reference.
DebugResult WithSandbox(DebugContext& ctx, const std::function<std::string(sandbox::SandboxSettings&)>& change) {
    if (!ctx.sandbox) return Refused(kNoSandbox);
    return Done(change(ctx.sandbox->settings()));
}

// Builds every row in the order the list shows. The bodies capture nothing and look up the
// economy, the board or the menus each time they run, so the table can be built before any scene
// exists and stays valid when scenes change. A new body should do the same rather than keep a
// pointer.
std::vector<DebugAction> BuildTable() {
    using BoardGeometry::kFloorBackX;
    using BoardGeometry::kHalfWidth;
    // Rows use designated initializers, which must follow the order of DebugAction's members:
    // settleSeconds after the flags, settled and outcome last. A member left out keeps its
    // default, such as half a second of settling and no flags.
    std::vector<DebugAction> t;

    // ---- economy ----
    t.push_back({.group = "economy", .name = "add-coins", .help = "Adds coins to the balance (a negative amount spends, down to 0).",
                 .params = {IntParam("AMOUNT", -1000000, 1000000, 500)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     if (!Coins()) return Refused(kNoEconomy);
                     Coins()->AddCoin(a.Int(0));
                     // The balance is read back rather than worked out from the argument, so a
                     // limit applied inside AddCoin shows in the message.
                     return Done("coin balance " + std::to_string(Coins()->curCoinAmount));
                 }});
    t.push_back({.group = "economy", .name = "set-level",
                 .help = "Raises the level by level-ups, each resetting the court as a finished court clear does (the level only grows).",
                 .params = {IntParam("LEVEL", 1, 500, 5)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     // The checks run from the general to the specific: the economy first, then
                     // the board, because each level-up resets the court, then the state of both.
                     CoinCtrl* coins = Coins();
                     if (!coins) return Refused(kNoEconomy);
                     if (!CoinManager::sInstance) return Refused(kNoBoard);
                     // A running clear brings its own level-up, so raising the level in the middle
                     // of it would mix two court resets.
                     if (coins->IsClearingCourt()) return Refused("a court clear is under way; it ends in a level-up");
                     // A target equal to the current level is refused too, so a result with ok set
                     // means that at least one level-up ran. The loop below relies on LevelUp
                     // raising userLevel: if each call raises it by one, going from 3 to 5 takes
                     // two calls, and the loop stops once the level is no longer below the target.
                     if (a.Int(0) <= coins->userLevel)
                         return Refused("the level is " + std::to_string(coins->userLevel) + " and only grows");
                     while (coins->userLevel < a.Int(0)) coins->LevelUp();
                     return Done("level " + std::to_string(coins->userLevel));
                 }});
    t.push_back({.group = "economy", .name = "add-slot-chances", .help = "Adds board slot-machine chances; the machine plays them.",
                 .params = {IntParam("COUNT", 1, 1000, 5)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     if (!Coins()) return Refused(kNoEconomy);
                     Coins()->AddLHJPlayChance(a.Int(0));
                     // The menu is optional. Without it the chances are still added; with it the
                     // machine is told to start playing them now. The count in the message is read
                     // after this call, so it shows what is left if a chance has already been
                     // taken.
                     if (auto* menu = engine::FindObjectOfType<MainMenu>()) menu->StartLHJGame();
                     return Done("slot chances " + std::to_string(Coins()->lhjCanPlayCount));
                 }});
    t.push_back({.group = "economy", .name = "add-items", .help = "Adds stocked uses of the wall or the shake booster.",
                 .params = {ChoiceParam("ITEM", {"wall", "shake"}), IntParam("COUNT", 1, 1000, 3)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     if (!Coins()) return Refused(kNoEconomy);
                     // The same number is used for adding and for reading back, so the message
                     // reports the total stock of that item and not the amount added.
                     const int item = ItemID(a.Word(0));
                     Coins()->AddItemCanUseAmount(item, a.Int(1));
                     return Done(a.Word(0) + " items " + std::to_string(Coins()->GetItemCanUseAmount(item)));
                 }});
    t.push_back({.group = "economy", .name = "end-cooldowns",
                 .help = "Ends the wall's and the shake's cooldowns now and brings both free uses back.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     if (!Coins()) return Refused(kNoEconomy);
                     // 1 and 2 are the item numbers that ItemID gives for the wall and the shake.
                     // Both are ended in one go, since the action takes no parameter.
                     Coins()->EndItemCD(1);
                     Coins()->EndItemCD(2);
                     return Done("no item cooldown runs; both free uses are back");
                 },
                 .settleSeconds = 1.5});  // the walls lower at their next check, once a second
    t.push_back({.group = "economy", .name = "lock-fruit", .help = "Marks a fruit as collected.",
                 .params = {IntParam("FRUIT", 1, CoinCtrl::kFruitCount, 1)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     if (!Coins()) return Refused(kNoEconomy);
                     // Fruits are numbered from 1 here, unlike in drop-piece, where the same
                     // board's fruit pieces begin at 10.
                     Coins()->LockFruit(a.Int(0));
                     return Done("fruit " + std::to_string(a.Int(0)) + " collected; " +
                                 std::to_string(Coins()->GetCollectFruitAmount()) + " of 24");
                 }});
    t.push_back({.group = "economy", .name = "free-coins",
                 .help = "The free-coin countdown's next grant falls due now (it runs while the balance is below 30).",
                 .run = [](const DebugArgs&, DebugContext&) {
                     // The countdown belongs to the main menu, so this action needs the Main
                     // scene, not just the economy.
                     auto* menu = engine::FindObjectOfType<MainMenu>();
                     if (!menu) return Refused(kNoBoard);
                     // This only makes the grant due. The countdown itself pays it on its next
                     // pass, which is why the message speaks of the future and the row leaves time
                     // for play afterwards. A false return means the balance is too high for the
                     // countdown to run.
                     if (!menu->GrantFreeCoinNow())
                         return Refused("no free coins are due: the balance is " + std::to_string(MainMenu::MinCoinAmount) +
                                        " or more");
                     return Done("a free coin is granted at the countdown's next pass");
                 },
                 .settleSeconds = 0.5});

    // ---- board ----
    t.push_back({.group = "board", .name = "drop-piece",
                 .help = "Drops a piece from the drop height over a board point: coins 1-9 as a tap drops them, fruits 10-33, the super shake 34.",
                 .params = {IntParam("COIN", 1, CoinSpawner::kSuperShakeCoinID, 1), NumberParam("X", 0, kFloorBackX, "4"),
                            NumberParam("Z", -kHalfWidth, kHalfWidth, "0")},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     CoinManager* board = CoinManager::sInstance;
                     // Checks the spawner as well as the board, because the next line dereferences
                     // it.
                     if (!board || !board->coinSpawner) return Refused(kNoBoard);
                     CoinSpawner& spawner = *board->coinSpawner;
                     // X and Z come from the arguments and the height from the spawner, so a piece
                     // falls from the usual drop height wherever the point lies. The two
                     // coordinates must remain the last parameters, because boardPoint fills
                     // exactly those from a press on the board.
                     const engine::Vector3 at{static_cast<float>(a.Number(1)), spawner.transform().position().y,
                                              static_cast<float>(a.Number(2))};
                     // The parameter's range bounds the number, but only the spawner knows whether
                     // a piece exists for it, so its answer decides between done and refused.
                     if (!spawner.PopPieceAt(a.Int(0), at)) return Refused("the board has no piece " + std::to_string(a.Int(0)));
                     return Done("piece " + std::to_string(a.Int(0)) + " dropped");
                 },
                 .boardPoint = true});
    t.push_back({.group = "board", .name = "drop-coins",
                 .help = "Drops coins drawn as taps draw them (no balance spent), spread over the drop zone in layers.",
                 .params = {IntParam("COUNT", 1, 200, 20)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     CoinManager* board = CoinManager::sInstance;
                     // The economy is needed along with the board, as it draws the kind of each
                     // coin below.
                     if (!board || !board->coinSpawner || !Coins()) return Refused(kNoBoard);
                     CoinSpawner& spawner = *board->coinSpawner;
                     // Cells a coin apart over the zone's depth and width, centred, layer upon layer.
                     constexpr float kCell = 1.0f, kLayer = 0.3f, kJitter = 0.1f;
                     // The spawner's position is the front top corner of the layout in X and Y:
                     // rows go from here towards smaller X and layers go up. Z is centred on 0
                     // instead of on the spawner.
                     const engine::Vector3 top = spawner.transform().position();
                     // The cast drops the fraction and the 1 adds the row at the starting edge: an
                     // offsetWidth of 2.5 gives 3 rows, at 0, 1.25 and 2.5 from the spawner.
                     // Spread this way, the rows are never closer than one cell.
                     const int rows = static_cast<int>(spawner.offsetWidth / kCell) + 1;
                     // Never below 1, since the column count is used as a divisor and in the
                     // remainders below.
                     const int columns = std::max(1, static_cast<int>(BoardGeometry::kDropWidth / kCell));
                     for (int i = 0; i < a.Int(0); ++i) {
                         // Coins fill a layer before starting the next. With 3 rows and 5 columns
                         // a layer holds 15, so coin 17 gets 17 % 15 = cell 2 in layer 1; the
                         // default 20 coins make one full layer and five coins above it.
                         const int cell = i % (rows * columns), layer = i / (rows * columns);
                         // Within a layer the columns fill first: with 5 columns, cell 7 is row 1,
                         // column 2.
                         const float row = static_cast<float>(cell / columns), column = static_cast<float>(cell % columns);
                         // Divides by rows - 1 so that the last row lands exactly offsetWidth away
                         // from the first. A single row has no such gap, and the check avoids
                         // dividing by zero.
                         const float x = top.x - (rows > 1 ? spawner.offsetWidth * row / static_cast<float>(rows - 1) : 0);
                         // Subtracting half of columns - 1 centres the columns on Z = 0: five
                         // columns stand at -2 to 2, four at -1.5 to 1.5. The random shift of up
                         // to 0.1 either way keeps coins in different layers from lining up
                         // exactly.
                         const float z = kCell * (column - static_cast<float>(columns - 1) / 2) +
                                         engine::Random::Range(-kJitter, kJitter);
                         // Each coin's kind is drawn separately, as for a tap, and each layer
                         // starts 0.3 above the one below so that the coins are not created inside
                         // one another.
                         spawner.PopPieceAt(Coins()->CreateClickCoin(), {x, top.y + kLayer * static_cast<float>(layer), z});
                     }
                     return Done(std::to_string(a.Int(0)) + " coins dropped");
                 },
                 .settleSeconds = 1.5});
    t.push_back({.group = "board", .name = "clean-court",
                 .help = "Runs the clean court a jackpot starts: the long sweep, then a level-up and a fresh court.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     if (!CoinManager::sInstance || !Coins()) return Refused(kNoBoard);
                     if (Coins()->IsClearingCourt()) return Refused("a court clear is already under way");
                     // Only starts the clear, which then plays out over many frames; the message
                     // below therefore gives the level before it. The row's settled waits until no
                     // clear is running, and its outcome reads the level again. A missing economy
                     // counts as settled, so the wait does not go on for a clear that can no
                     // longer finish.
                     CoinManager::sInstance->ClearAll();
                     return Done("the court clear began at level " + std::to_string(Coins()->userLevel));
                 },
                 .settled = [] { return !Coins() || !Coins()->IsClearingCourt(); },
                 .outcome = [] { return "the court was cleared: level " + std::to_string(Coins() ? Coins()->userLevel : 0); }});
    t.push_back({.group = "board", .name = "jackpot",
                 .help = "Spins the board slot machine to the jackpot (no chance spent): its celebration, then the clean court "
                         "and the level-up it wins.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     NewSlotMachine* machine = NewSlotMachine::_instance;
                     if (!CoinManager::sInstance || !Coins() || !machine) return Refused(kNoBoard);
                     // Checks more than the spin: prize pieces still to come, or a court clear,
                     // also block a new one, because the jackpot would start its own clear on top
                     // of them.
                     if (machine->IsSpin() || Coins()->IsLHJInWork())
                         return Refused("the slot machine is busy (a spin, prize pieces or a court clear under way)");
                     // Giving the prize to Spin directly fixes the result and goes past the stock
                     // of chances. From here on the machine follows its usual course, so the
                     // celebration and the clear are the real ones.
                     machine->Spin(NewSlotMachine::kJackpotPrize);
                     return Done("the reels turn to the jackpot at level " + std::to_string(Coins()->userLevel));
                 },
                 .settled = [] {
                     // Both halves have to be over. The clear comes after the reels, so testing
                     // the clear alone would hold while they are still turning and end the wait
                     // too early. A missing machine or economy also counts as settled.
                     const NewSlotMachine* machine = NewSlotMachine::_instance;
                     return !Coins() || !machine || (!machine->IsSpin() && !Coins()->IsClearingCourt());
                 },
                 .outcome = [] { return "the jackpot cleared the court: level " + std::to_string(Coins() ? Coins()->userLevel : 0); }});
    t.push_back({.group = "board", .name = "stop-pusher", .help = "Stops the pusher bar where it is.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     CoinManager* board = CoinManager::sInstance;
                     if (!board || !board->pushBar) return Refused(kNoBoard);
                     // The bar stays where its stroke had reached; start-pusher is the action that
                     // sets it going again in the same run.
                     board->pushBar->Stop();
                     return Done("the pusher stopped");
                 },
                 .thisRunOnly = true});
    t.push_back({.group = "board", .name = "start-pusher", .help = "Starts the pusher bar's strokes again.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     CoinManager* board = CoinManager::sInstance;
                     if (!board || !board->pushBar) return Refused(kNoBoard);
                     // The economy is optional here: without it there is no court clear to ask
                     // about. While a clear does run it moves the bar itself, and starting the
                     // normal strokes would work against it.
                     if (Coins() && Coins()->IsClearingCourt()) return Refused("a court clear drives the pusher now");
                     board->pushBar->StartMove();
                     return Done("the pusher moves");
                 },
                 .thisRunOnly = true});
    t.push_back({.group = "board", .name = "super-shake",
                 .help = "Drops the super-shake piece and shakes the board, as the slot machine's super-shake prize does.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     if (!CoinManager::sInstance || !Coins()) return Refused(kNoBoard);
                     Coins()->AddSuperShake();
                     return Done("the super-shake piece dropped");
                 },
                 .settleSeconds = 1.5});  // the shake follows 0.7 s after the drop

    // ---- shop ----
    t.push_back({.group = "shop", .name = "purchase",
                 .help = "What the sandbox's store answers a purchase: ask the player (Buy / Cancel), approve, decline or fail.",
                 .params = {ChoiceParam("ANSWER", {"ask", "approve", "decline", "fail"})},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     return WithSandbox(ctx, [&](sandbox::SandboxSettings& s) {
                         // The chosen word is stored as it is, so the choices in the parameter
                         // list are also the values of the setting. Renaming one changes what the
                         // sandbox reads.
                         s.purchase = a.Word(0);
                         return "the store answers: " + s.purchase;
                     });
                 },
                 .changesSandbox = true});
    t.push_back({.group = "shop", .name = "shop-offer",
                 .help = "Opens a shop offer in the pop-up: timed as the offer buttons open it (above item 3 it counts down the live offer and hides with it), untimed as the empty-balance routing does.",
                 .params = {IntParam("ITEM", 1, 17, 4), ChoiceParam("KIND", {"timed", "untimed"})},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     auto* menu = engine::FindObjectOfType<MainMenu>();
                     if (!menu) return Refused(kNoBoard);
                     // Items are numbered from 1, so the table's size is also its highest valid
                     // item. The check is separate from the parameter's limit of 17 because the
                     // table is filled at run time and may hold fewer.
                     if (a.Int(0) > static_cast<int>(CShopItemData::shopItemDataList.size()))
                         return Refused("the shop table has no item " + std::to_string(a.Int(0)));
                     // KIND can only be one of two words after parsing, so the else branch means
                     // untimed.
                     if (a.Word(1) == "timed")
                         menu->ShowShopItem(a.Int(0));
                     else
                         menu->ShowUntimedShopItem(a.Int(0));
                     return Done(a.Word(1) + " shop offer " + std::to_string(a.Int(0)) + " shown");
                 },
                 .thisRunOnly = true});
    t.push_back({.group = "shop", .name = "end-offer-timers",
                 .help = "Ends the live timed offer and the pause after it now: the next slot reward starts a new offer.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     if (!Coins()) return Refused(kNoEconomy);
                     // Called on the class, with no panel looked up, so the action needs the
                     // economy but not an open shop.
                     ShopPanel::EndTimers();
                     return Done("no timed offer is live; the next slot reward starts one");
                 }});
    t.push_back({.group = "shop", .name = "super-shake-reward",
                 .help = "Opens the super-shake reward panel with a new bundle, as a collected super-shake piece does.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     auto* menu = engine::FindObjectOfType<MainMenu>();
                     if (!menu) return Refused(kNoBoard);
                     menu->TestShowSuperShakeReward();
                     return Done("the super-shake reward panel is open");
                 },
                 .thisRunOnly = true});

    // ---- days ----
    t.push_back({.group = "days", .name = "roll-day",
                 .help = "Begins the next game day now: the day's stored start moves back a day and the day check runs.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     // The start has to move before the check runs. In the other order the check
                     // would still find the current day unfinished, and the new day would wait for
                     // the next check.
                     MoveDayStartBack(PropCtrl::s_Pools);
                     PropCtrl::CheckRefreshDay();
                     // Read after the check, so the number is that of the day just begun.
                     return Done("game day " + std::to_string(PropCtrl::s_LoginDays) + " began");
                 }});
    t.push_back({.group = "days", .name = "roll-lucky-day",
                 .help = "Begins the next lucky-draw day now: the day's stored start moves back a day and the day check runs.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     // Nothing is moved until the lucky draw's data has started, because the pools
                     // and the day check used below belong to it. The game's own day, which
                     // roll-day handles, is a separate matter.
                     if (!LDDataCtrl::bInit) return Refused(kNoLuckyDraw);
                     MoveDayStartBack(LDDataCtrl::s_Pools);
                     LDDataCtrl::CheckRefreshDay();
                     return Done("lucky-draw day " + std::to_string(LDDataCtrl::s_LoginDays) + " began");
                 }});

    // ---- services (the desktop sandbox) ----
    t.push_back({.group = "services", .name = "user-type",
                 .help = "The attribution user type the sandbox reports (8 and -1 make a common player); the game decides again.",
                 .params = {IntParam("TYPE", -1, 1000, 8)},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     if (!ctx.sandbox) return Refused(kNoSandbox);
                     // The order matters: the setting first, then the channel update that asks for
                     // it, then the event, so that listeners read flags already based on the new
                     // type. Without a GameMain the update is skipped and the event is still
                     // raised.
                     ctx.sandbox->settings().userType = a.Int(0);
                     if (GameMain::s_Instance) GameMain::s_Instance->UpdateChannel();
                     GameFlags::UserTypeChanged.Invoke();
                     // The second half of the message is the game's own verdict, read back after
                     // the update, and not a guess from the number typed.
                     return Done("user type " + std::to_string(a.Int(0)) + ": " +
                                 (GameFlags::IsMoneyModel() ? "a money user" : "a common player"));
                 },
                 .changesSandbox = true});
    t.push_back({.group = "services", .name = "ab-plan",
                 .help = "What the sandbox's A/B module answers (A: 001a, B: 002b); the game fixes its plan once, on a fresh install.",
                 .params = {ChoiceParam("PLAN", {"A", "B"})},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     return WithSandbox(ctx, [&](sandbox::SandboxSettings& s) {
                         // Indexing creates the entry when the key is not there yet, so the first
                         // use works like later ones.
                         s.abValues[GameMain::kABKey] = a.Word(0) == "A" ? GameMain::kABPlanAValue : "002b";
                         // Gives both sides because they can differ. On an install already fixed
                         // to plan A, choosing B makes the module answer 002b while the message
                         // still ends with "the game's plan is A".
                         return "the A/B module answers " + s.abValues[GameMain::kABKey] + "; the game's plan is " +
                                (GameFlags::IsABPlanB() ? "B" : "A");
                     });
                 },
                 .changesSandbox = true});
    t.push_back({.group = "services", .name = "online", .help = "Whether the cash-reward service and the A/B module answer.",
                 .params = {ChoiceParam("STATE", {"on", "off"})},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     return WithSandbox(ctx, [&](sandbox::SandboxSettings& s) {
                         s.online = a.Word(0) == "on";
                         // The std::string is needed because both branches of the choice are plain
                         // literals, and two character pointers cannot be added with +.
                         return "the services are " + std::string(s.online ? "online" : "offline");
                     });
                 },
                 .changesSandbox = true});
    t.push_back({.group = "services", .name = "service-ready", .help = "The cash-reward service's readiness answer.",
                 .params = {ChoiceParam("STATE", {"on", "off"})},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     return WithSandbox(ctx, [&](sandbox::SandboxSettings& s) {
                         // Kept apart from online: that setting decides whether the service
                         // answers at all, this one what it answers when asked if it is ready.
                         s.ready = a.Word(0) == "on";
                         return "the cash-reward service is " + std::string(s.ready ? "ready" : "not ready");
                     });
                 },
                 .changesSandbox = true});
    t.push_back({.group = "services", .name = "currency",
                 .help = "The currency sign and country the cash-reward service reports; the game asks for them at once.",
                 .params = {TextParam("FLAG", 1, 8, "$"), TextParam("COUNTRY", 2, 3, "US")},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     if (!ctx.sandbox) return Refused(kNoSandbox);
                     // Both values are set before the request below, so the game receives the new
                     // sign and country together. The null argument means no callback: nothing
                     // here waits for the reply, and the row's one second of settling leaves time
                     // for it to arrive.
                     ctx.sandbox->settings().currencyFlag = a.Word(0);
                     ctx.sandbox->settings().country = a.Word(1);
                     WindfallSDK::Instance()->UpdateUserInfo(nullptr);
                     return Done("the service reports " + a.Word(0) + " in " + a.Word(1));
                 },
                 .changesSandbox = true, .settleSeconds = 1});
    t.push_back({.group = "services", .name = "grant-event",
                 .help = "Reports a cash-reward event by sequence number, as a collected reward does; the balances follow.",
                 .params = {IntParam("SEQUENCE", 1, 59, 1)},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     if (!ctx.sandbox) return Refused(kNoSandbox);
                     // Both values are set before the event is launched. If the answer came back
                     // during the call itself, setting them afterwards would wipe it out and leave
                     // the wait with nothing to end it.
                     grantPending = true;
                     grantAnswer.clear();
                     // Two requests in a chain: the event, then a refresh of the balances. The
                     // callbacks capture nothing and write to file-scope state, since the body may
                     // have returned and its arguments may be gone when they run.
                     WindfallSDK::Instance()->LaunchEvent(
                         a.Int(0), [](bool ok, const std::optional<WindfallSDK::RewardInCustomEvent>& reward) {
                             // A grant needs both a successful call and a reward. A failed call
                             // and a successful one without a reward give the same text.
                             grantAnswer = ok && reward ? "granted reward type " + std::to_string(reward->RewardType) +
                                                              ", " + reward->RewardContent
                                                        : "answered \"0\": no reward";
                             // The wait ends here and not at the event's answer, so the cash and
                             // coins in the outcome are read after the refresh. The refresh's own
                             // result is ignored, so a failed one ends the wait too.
                             WindfallSDK::Instance()->UpdateUserInfo([](bool) { grantPending = false; });
                         });
                     return Done("event " + std::to_string(a.Int(0)) + " reported");
                 },
                 .settled = [] { return !grantPending; },
                 .outcome = [] {
                     char cash[32];
                     // Formatted with two decimals because std::to_string would print six. The
                     // size passed to snprintf keeps a very large amount inside the buffer.
                     std::snprintf(cash, sizeof cash, "%.2f", static_cast<double>(WindfallSDK::Instance()->GetCash()));
                     return "the service " + grantAnswer + "; cash " + cash + ", coins " +
                            std::to_string(WindfallSDK::Instance()->GetCoin());
                 }});
    t.push_back({.group = "services", .name = "zero-next-event",
                 .help = "The cash-reward service answers the next event with \"0\" (no reward).",
                 .run = [](const DebugArgs&, DebugContext& ctx) {
                     if (!ctx.sandbox) return Refused(kNoSandbox);
                     // A one-time order to the running cash service and not a setting, so there is
                     // nothing to keep in sandbox.json and the row is marked thisRunOnly. Followed
                     // by grant-event in the same run, it leads to the "no reward" outcome.
                     ctx.sandbox->cashService().AnswerNextEventWithZero();
                     return Done("the next event is answered \"0\"");
                 },
                 .thisRunOnly = true});
    t.push_back({.group = "services", .name = "ad-fill-rate", .help = "The chance that an ad load succeeds.",
                 .params = {NumberParam("RATE", 0, 1, "1")},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     return WithSandbox(ctx, [&](sandbox::SandboxSettings& s) {
                         // The full value is stored and only the message is rounded: 0.999 is
                         // reported as 1.00, yet a load can still fail. At 0 no load succeeds, at
                         // 1 each one does.
                         s.adFillRate = a.Number(0);
                         char text[64];
                         std::snprintf(text, sizeof text, "ads fill at %.2f", s.adFillRate);
                         return std::string(text);
                     });
                 },
                 .changesSandbox = true});
    t.push_back({.group = "services", .name = "ad-load-delay", .help = "Seconds from an ad load request to its result.",
                 .params = {NumberParam("SECONDS", 0, 3600, "2")},
                 .run = [](const DebugArgs& a, DebugContext& ctx) {
                     return WithSandbox(ctx, [&](sandbox::SandboxSettings& s) {
                         s.adLoadDelay = a.Number(0);
                         char text[64];
                         // The range keeps this well inside the buffer: the longest text, for 3600
                         // seconds, has 21 characters.
                         std::snprintf(text, sizeof text, "ads load in %.2f s", s.adLoadDelay);
                         return std::string(text);
                     });
                 },
                 .changesSandbox = true});

    // ---- lucky draw ----
    t.push_back({.group = "lucky draw", .name = "deal-deck",
                 .help = "Deals a new deck of scratch cards (and theme order) from the pools as they stand.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     // Borrowed from its smart pointer for the length of this call and not kept.
                     // It is null until the lucky draw's data has started.
                     LuckyDrawCtrl* ld = LuckyDrawCtrl::sInstance.get();
                     if (!ld) return Refused(kNoLuckyDraw);
                     ld->ResetGGKTheme();
                     ld->ResetGGKReward();
                     return Done("a deck of " + std::to_string(ld->ggkRewardList.size()) + " cards");
                 }});
    t.push_back({.group = "lucky draw", .name = "reset-plays",
                 .help = "Today's wheel and slot plays back to 20 each and the scratch count to 0.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     LuckyDrawCtrl* ld = LuckyDrawCtrl::sInstance.get();
                     if (!ld) return Refused(kNoLuckyDraw);
                     ld->ResetZZPGameCount();
                     ld->ResetLHJGameCount();
                     ld->ResetGGKTodayUseCount();
                     // The wheel and slot counts are read back from the data, so the message shows
                     // what the resets left and does not repeat the 20 from the help.
                     return Done("wheel plays " + std::to_string(ld->GetZZPGameCount()) + ", slot plays " +
                                 std::to_string(ld->GetLHJGameCount()));
                 }});

    t.push_back({.group = "lucky draw", .name = "scratch-card",
                 .help = "Opens card CARD of the deck on the scratch page and scratches its cover away: it pays out as a finger's scratching does.",
                 .params = {IntParam("CARD", 1, 1000, 1)},
                 .run = [](const DebugArgs& a, DebugContext&) {
                     GGKPanel* panel = GGKPanel::sInstance;
                     LuckyDrawMenu* menu = LuckyDrawMenu::sInstance;
                     LuckyDrawCtrl* ld = LuckyDrawCtrl::sInstance.get();
                     // All three are required: the data tells whether the card may be opened, the
                     // menu switches to the scratch page and the panel opens the card.
                     if (!panel || !menu || !ld) return Refused(kNoScratchPage);
                     // CARD counts from 1 as a player would, while the deck is indexed from 0,
                     // hence the card - 1 in the calls below. The real upper limit is the deck's
                     // size; the parameter's 1000 is only a bound for parsing. With an empty deck
                     // even card 1 is refused.
                     const int card = a.Int(0), deck = static_cast<int>(ld->ggkRewardList.size());
                     if (card > deck) return Refused("the deck has " + std::to_string(deck) + " cards");
                     if (ld->IsUsedGGKCard(card - 1)) return Refused("card " + std::to_string(card) + " is used");
                     // Tested before the page is switched, so a game already in progress is not
                     // disturbed.
                     if (menu->IsInSpining()) return Refused("a game of the lucky draw is busy (a card open, the wheel or the slot turning)");
                     if (ld->GetGGKTodayUseCount() >= LuckyDrawCtrl::GGKCardsBeforeAd)
                         return Refused("three cards paid out since the last unlock: unlock-cards (or the ad) first");
                     // The page is selected first and the card clicked second, the same order a
                     // player follows.
                     menu->OnSelGgk();
                     panel->OnClickCard(card - 1);
                     ScratchCard* open = panel->scratchCard.get();
                     // The click returns nothing, so success is read from what it leaves behind:
                     // the panel in its busy state, an open card, and a mask on that card. Without
                     // the mask there would be nothing to scratch.
                     if (!panel->IsSpin() || !open || !open->scratchMask) return Refused("card " + std::to_string(card) + " opens nothing");
                     ScratchAll(*open->scratchMask);
                     return Done("card " + std::to_string(card) + " scratched: prize " + std::to_string(open->rewardID));
                 },
                 .thisRunOnly = true});
    t.push_back({.group = "lucky draw", .name = "use-deck",
                 .help = "Marks every card of today's deck used (no prizes), as if all were scratched: the countdown card shows.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     LuckyDrawCtrl* ld = LuckyDrawCtrl::sInstance.get();
                     if (!ld) return Refused(kNoLuckyDraw);
                     // The open card is part of the deck that is about to be marked, so it has to
                     // be finished first.
                     if (GGKPanel::sInstance && GGKPanel::sInstance->IsSpin()) return Refused("a scratch card is open");
                     // Walks the deck by index from 0 and marks cards already used again, which
                     // spares a check for each one.
                     for (size_t i = 0; i < ld->ggkRewardList.size(); ++i) ld->UsedGGKCard(static_cast<int>(i));
                     // The marks live in the data, so the action works without the scratch page;
                     // the page is redrawn only if it exists.
                     if (GGKPanel::sInstance) GGKPanel::sInstance->UpdateList();
                     return Done("all " + std::to_string(ld->ggkRewardList.size()) + " cards used");
                 }});
    t.push_back({.group = "lucky draw", .name = "unlock-cards",
                 .help = "The scratch count back to 0, as the unlock ad does: three more cards open.",
                 .run = [](const DebugArgs&, DebugContext&) {
                     LuckyDrawCtrl* ld = LuckyDrawCtrl::sInstance.get();
                     if (!ld) return Refused(kNoLuckyDraw);
                     // With the page present its own unlock step runs, so what the player sees
                     // follows the count. Without it, resetting the count in the data is enough.
                     if (GGKPanel::sInstance)
                         GGKPanel::sInstance->UnlockFinish();
                     else
                         ld->ResetGGKTodayUseCount();
                     return Done("three more scratch cards open");
                 }});

    // ---- inspect (read-only) ----
    t.push_back({.group = "inspect", .name = "store", .help = "Every settings-store key with its value.",
                 .run = [](const DebugArgs&, DebugContext&) { return Done(StoreReport()); },
                 .inspects = true, .settleSeconds = 0});
    // The report is built anew on each call, so the overlay can repeat it for a live view. Zero
    // settling keeps play from moving the pieces after the report was taken.
    t.push_back({.group = "inspect", .name = "court",
                 .help = "The court counters against the pieces on the board, by coin ID and reward ID.",
                 .run = [](const DebugArgs&, DebugContext&) { return Done(CourtReport()); },
                 .inspects = true, .settleSeconds = 0});
    // The body's report is taken before any play, when a headless run has little to show. The
    // outcome takes it again after the second of settling, and that later text is the one printed.
    t.push_back({.group = "inspect", .name = "physics", .help = "Bodies, awake bodies, contacts and the last physics step's time.",
                 .run = [](const DebugArgs&, DebugContext&) { return Done(PhysicsReport()); },
                 .inspects = true, .settleSeconds = 1,  // headless: a second of play, so the heap is in the world
                 .outcome = [] { return PhysicsReport(); }});
    return t;
}

}  // namespace

const std::vector<DebugAction>& DebugActions() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid and no row ever moves. The language guarantees that the building happens once, even if
    // two threads call at the same time.
    static const std::vector<DebugAction> table = BuildTable();
    return table;
}
