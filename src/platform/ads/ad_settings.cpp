/*
 * Turns the ad settings JSON into an AdSettings that starts out with the defaults and is
 * overwritten setting by setting. loadAdSettings reads the file and passes its text to
 * parseAdSettings, which logs what readAdSettings reports; adSettingsProblem runs the same reader
 * but keeps the first report. Section carries the node, the reporter and the file name down
 * through the readers. Its read catches errors around each setting, so one bad value does not stop
 * the rest from being read.
 */
#include "platform/ads/ad_settings.h"

#include "platform/core/engine.h"
#include "platform/text/data_file.h"
#include "platform/text/json_text.h"
#include "platform/log/log.h"
#include "platform/text/text_file.h"

namespace sr {

namespace {

// Indexed by AdKind, so the order must follow the enum. The same words are the keys of the fill
// sections under simulation.
constexpr const char* kKindNames[kAdKinds] = {"banner", "interstitial", "rewarded", "video"};
constexpr int kMostLoadFrames = 3600;       // a minute of frames
constexpr double kLongestShow = 3600;       // seconds
constexpr double kLargestReward = 1000000;

// Reads one setting of a section; a missing key keeps the default, a bad one
// is reported and keeps it too.
class Section {
public:
    Section(const DataNode& node, const AdSettingsReport& report, const std::string& file)
        : node_(node), report_(report), file_(file) {}

    // Only DataError is caught; other exceptions pass through to the caller. The false tells the
    // reporter that one setting is at fault and not the whole file.
    template <class Read>
    void read(const char* key, Read&& read) const {
        if (!node_.has(key)) return;
        try {
            // The readers convert and check before they assign, which is why a throw leaves the
            // default in place.
            read(node_[key]);
        } catch (const DataError& e) {
            report_("Ad settings " + file_ + ": " + e.what(), false);
        }
    }
    void text(const char* key, std::string& into) const {
        read(key, [&](const DataNode& v) { into = v.text(); });
    }
    // Meant to be called inside a read of the same key, whose catch reports a value that is not an
    // object. With "accounts": 5 there is one report and all the account ids keep their defaults.
    Section section(const char* key) const {
        const auto node = node_[key];
        if (!node.json().is_object()) node.fail("must be an object");
        return {node, report_, file_};
    }
    bool has(const char* key) const { return node_.has(key); }

private:
    DataNode node_;
    // Held by reference, like the file name below, so a Section must not outlive the
    // readAdSettings call that made it.
    const AdSettingsReport& report_;
    const std::string& file_;
};

void readOutcome(const Section& from, const char* key, AdOutcome& into) {
    from.read(key, [&](const DataNode& v) {
        const auto text = v.text();
        // Comparing with adOutcomeName keeps the accepted words equal to the printed ones. The
        // match is exact, so "Finished" with a capital is refused.
        for (auto outcome : {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed})
            if (text == adOutcomeName(outcome)) {
                into = outcome;
                return;
            }
        v.fail("must be finished, skipped or failed, not \"" + text + "\"");
    });
}

void readFill(const Section& from, AdFill& fill) {
    from.read("fill", [&](const DataNode& v) {
        const auto text = v.text();
        // Without this check a misspelt word would quietly count as failed, since the next line
        // only tests for "loaded".
        if (text != "loaded" && text != "failed") v.fail("must be loaded or failed, not \"" + text + "\"");
        fill.loaded = text == "loaded";
    });
    // Read on its own, so a bad fill value does not lose the message.
    from.text("message", fill.message);
}

// The ids are taken as plain text; their format is not checked here.
void readAccounts(const Section& from, AdAccounts& a) {
    from.text("androidID", a.androidID);
    from.text("iOSID", a.iOSID);
    from.text("appId", a.appId);
    from.text("bannerID", a.bannerID);
    from.text("interstitialID", a.interstitialID);
    from.text("rewardedVideoID", a.rewardedVideoID);
    from.text("nativeBannerID", a.nativeBannerID);
}

void readSimulation(const Section& from, AdSimulation& s) {
    from.read("loadFrames", [&](const DataNode& v) { s.loadFrames = v.integer(1, kMostLoadFrames); });
    // Zero is within the range: such a show is due at once and ends when the queue next checks it.
    from.read("showSeconds", [&](const DataNode& v) { s.showSeconds = v.number(0, kLongestShow); });
    // Each kind has its own read, so a bad "banner" section still lets "rewarded" be read into
    // s.fill[2]. The node argument goes unused because section() looks the key up again.
    for (std::size_t k = 0; k < kAdKinds; ++k)
        from.read(kKindNames[k], [&](const DataNode&) { readFill(from.section(kKindNames[k]), s.fill[k]); });
    readOutcome(from, "rewardedOutcome", s.rewardedOutcome);
    readOutcome(from, "videoOutcome", s.videoOutcome);
    from.text("showFailureMessage", s.showFailureMessage);
    from.text("rewardType", s.rewardType);
    from.read("rewardAmount", [&](const DataNode& v) { s.rewardAmount = v.number(0, kLargestReward); });
    from.read("videoPlacements", [&](const DataNode& v) {
        // Collected aside and moved in whole: a bad entry leaves the default list intact, not half
        // replaced. A good list replaces the defaults and does not add to them.
        std::vector<std::string> names;
        for (const auto& name : v.list()) names.push_back(name.text());
        s.videoPlacements = std::move(names);
    });
}

} // namespace

const char* adKindName(AdKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

const char* adOutcomeName(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Finished: return "finished";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
    }
    // Answers for a value that matches none of the cases above.
    return "?";
}

// Problems go to report and not to the caller, who gets usable settings back either way. The flag
// is true when the text does not parse or its root is not an object; nothing has been read then,
// so the result is the defaults throughout.
AdSettings readAdSettings(const std::string& text, const std::string& file, const AdSettingsReport& report) {
    AdSettings settings;
    std::string syntax;
    const auto root = parseJsonText(text, syntax);
    if (!root) {
        report("Ad settings " + file + " is not valid JSON (" + syntax + ")", true);
        return settings;
    }
    const DataNode doc(*root);
    if (!root->is_object()) {
        report("Ad settings " + file + " must hold an object", true);
        return settings;
    }
    const Section top(doc, report, file);
    top.read("accounts", [&](const DataNode&) { readAccounts(top.section("accounts"), settings.accounts); });
    top.read("simulation", [&](const DataNode&) { readSimulation(top.section("simulation"), settings.simulation); });
    return settings;
}

AdSettings parseAdSettings(const std::string& text, Log& log, const std::string& file) {
    return readAdSettings(text, file, [&](const std::string& problem, bool wholeFile) {
        // The ending tells the reader of the log how much was lost: the whole file or a single
        // setting.
        log.error(problem + (wholeFile ? "; using the built-in defaults" : "; keeping its default"));
    });
}

std::optional<std::string> adSettingsProblem(const std::string& path) {
    return dataFileProblem("Ad settings", path, [](const std::string& text, const std::string& file, std::string& problem) {
        return readAdSettings(text, file, [&](const std::string& found, bool) {
            // Later findings are dropped. If both loadFrames and rewardAmount are bad, the answer
            // names loadFrames, which is read first.
            if (problem.empty()) problem = found;
        });
    });
}

AdSettings loadAdSettings(const std::string& path, Log& log) {
    const auto file = readTextFileWithReason(path);
    // Tested before the text, so that a file that is merely absent gets a warning while one that
    // exists but cannot be read is an error.
    if (file.problem == FileProblem::Absent) {
        log.warning("Ad settings " + path + " not found; using the built-in defaults");
        return {};
    }
    if (!file.text) {
        log.error("Ad settings " + path + " cannot be read (" + file.reason + "); using the built-in defaults");
        return {};
    }
    return parseAdSettings(*file.text, log, path);
}

// Asks the current engine for the path, so Engine::current() must already work when an AdNetwork
// is constructed.
std::string defaultAdSettingsPath() { return Engine::current().dataFile("ads.json"); }

} // namespace sr
