/*
 * Checks the options, loads the board data, plays the simulated economy and renders the report.
 * Bad options end with code 2 before anything is loaded, later failures with code 1. While the
 * players play, a scoped QuietLog replaces the engine's log sink and tallies warnings and errors
 * for the progress stream. The output is filled in the last step only, so a failed run carries an
 * error and no report.
 */
#include "app/EconomyCommand.h"

#include <fstream>
#include <map>

#include "economy/PreCoinData.h"
#include "common/Log.h"
#include "economysim/BoardCalibration.h"
#include "economysim/EconomyRun.h"
#include "economysim/GrantLedger.h"
#include "engine/Debug.h"
#include "platform/BuildSettings.h"
#include "platform/Platform.h"
#include "platform/Resources.h"

namespace {

// The game's own log lines, kept from the terminal while thousands of
// players play, and counted: each distinct warning and error once at the end.
class QuietLog {
public:
    // The sink captures this, so the object must stay in place until its destructor puts the
    // previous sink back.
    QuietLog() {
        previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info) return;
            // last_ points into a map node. Inserting into a std::map moves no nodes and nothing
            // is erased here, so the pointer stays valid and a repeated line skips the lookup.
            if (last_ && last_->first == text) {  // the same line again (the usual case)
                ++last_->second;
                return;
            }
            auto it = counts_.find(text);
            // Once 20 distinct texts are held, a new one is dropped uncounted, while known ones
            // still count. This bounds the memory however many different lines the game logs.
            if (it == counts_.end() && counts_.size() < kDistinct) it = counts_.emplace(std::string(text), 0).first;
            if (it == counts_.end()) return;
            ++it->second;
            last_ = &*it;
        });
        wasEnabled_ = Log::LOG_ENABLED;
        Log::LOG_ENABLED = false;
    }
    ~QuietLog() {
        engine::Debug::SetSink(previous_);
        Log::LOG_ENABLED = wasEnabled_;
    }
    void Report(std::FILE* out) const {
        if (!out || counts_.empty()) return;
        std::fprintf(out, "economy: the game logged these warnings and errors (as a player's log would):\n");
        for (const auto& [text, count] : counts_) std::fprintf(out, "  %lld x %s\n", static_cast<long long>(count), text.c_str());
    }

private:
    static constexpr size_t kDistinct = 20;
    // std::less<> lets find take the string_view as it is, without building a std::string for each
    // logged line.
    std::map<std::string, int64_t, std::less<>> counts_;
    std::pair<const std::string, int64_t>* last_ = nullptr;
    engine::Debug::Sink previous_;
    bool wasEnabled_ = false;
};

}  // namespace

EconomyCommandResult RunEconomyCommand(const EconomyCommandOptions& options, std::FILE* progress) {
    EconomyCommandResult result;
    auto fail = [&result](int code, std::string error) {
        result.exitCode = code;
        result.error = std::move(error);
        return result;
    };
    economysim::EconomyOptions run{.players = options.players, .days = options.days, .seed = options.seed};
    if (!options.profile.empty()) {
        const PlayerProfile* profile = PlayerProfile::Find(options.profile);
        if (!profile) return fail(2, "--profile takes one of " + PlayerProfile::Names() + ", not " + options.profile);
        run.profiles = {*profile};
    }
    if (options.chart && options.chart->extension() != ".svg")
        return fail(2, "--chart writes an SVG picture: give a file ending in .svg, not " + options.chart->string());

    // The context below holds pointers to these locals, and later to the calibration, so they must
    // outlive RunEconomy.
    platform::Resources resources;
    platform::BuildSettings buildSettings;
    economysim::SimulationContext context{.resources = &resources, .buildSettings = &buildSettings};
    std::string error;
    platform::Install({.resources = &resources});
    std::optional<BoardCalibration> calibration = BoardCalibration::LoadShipped(error);
    context.layouts = PreCoinData::LoadShipped();
    // Uninstalled before the calibration is checked, so that the early return does not leave the
    // platform pointing at a local that is gone.
    platform::Uninstall();
    if (!calibration) return fail(1, "the statistical board's calibration: " + error);
    context.calibration = &*calibration;

    economysim::EconomyReport report;
    {
        // The block restores the normal log before the chart is written. Leaving by an exception
        // restores it too, through the destructor.
        QuietLog log;
        try {
            report = economysim::RunEconomy(run, context, progress);
        } catch (const economysim::InvariantFailure& e) {
            log.Report(progress);
            return fail(1, std::string("invariant broken: ") + e.what());
        }
        log.Report(progress);
    }
    if (options.chart) {
        std::ofstream out(*options.chart, std::ios::binary | std::ios::trunc);
        out << economysim::CashChartSvg(report);
        // Closing flushes the buffer, so the test after it also catches a write that fails only
        // then, such as on a full disk, besides a file that did not open.
        out.close();
        if (!out) return fail(1, "cannot write the chart to " + options.chart->string());
    }
    result.output = options.json ? economysim::EconomyJson(report) : economysim::EconomyText(report);
    return result;
}
