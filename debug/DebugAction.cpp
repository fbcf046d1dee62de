/*
 * Turns the words typed for a debug action into typed values, and builds the help text from the
 * same parameter descriptions. FindDebugAction picks the action by name, then ParseDebugArgs
 * checks each word through ParseOne and gives either all the values or one error message. Describe
 * supplies the wording for both the errors and the list, so the stated limits are the ones that
 * are checked.
 */
#include "debug/DebugAction.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Ten significant digits keep usual limits plain: 3 gives "3" and 0.5 gives "0.5", without
// trailing zeros.
std::string Shortest(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The number must use up the whole text: "12x", an empty text, a leading blank or a leading plus
// sign all fail, as does a value too large for T.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// One argument against its parameter; the value, or why it does not fit.
std::variant<std::variant<int, double, std::string>, std::string> ParseOne(const DebugParam& p, const std::string& text) {
    // The outer variant tells success (index 0, the value) from failure (index 1). Values are
    // wrapped in the inner variant explicitly, because a bare string would land in the failure
    // slot. The text "bad" is just a marker; ParseDebugArgs words the message.
    switch (p.kind) {
        case DebugParam::Kind::Int: {
            // Read wider than int so that 3000000000 still parses and is then held against the
            // limits. The cast below relies on those limits lying within int.
            long long v = 0;
            if (!ParseWhole(text, v) || static_cast<double>(v) < p.min || static_cast<double>(v) > p.max)
                return std::string("bad");
            return std::variant<int, double, std::string>(static_cast<int>(v));
        }
        case DebugParam::Kind::Number: {
            double v = 0;
            // The parser accepts "inf" and "nan", and a NaN passes both range comparisons because
            // each is false, so isfinite has to reject it.
            if (!ParseWhole(text, v) || !std::isfinite(v) || v < p.min || v > p.max) return std::string("bad");
            return std::variant<int, double, std::string>(v);
        }
        case DebugParam::Kind::Choice:
            // Case is ignored, but the listed spelling is returned: "ON" against the choice "on"
            // gives "on", so an action has one spelling to compare with.
            for (const std::string& c : p.choices)
                if (Lower(c) == Lower(text)) return std::variant<int, double, std::string>(c);
            return std::string("bad");
        case DebugParam::Kind::Text: {
            // Taken as unsigned, bytes above 127 pass, so UTF-8 text is accepted. The length
            // limits count bytes, not letters: "é" in UTF-8 counts as 2.
            const bool clean = std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 127; });
            if (!clean || static_cast<double>(text.size()) < p.min || static_cast<double>(text.size()) > p.max)
                return std::string("bad");
            return std::variant<int, double, std::string>(text);
        }
    }
    return std::string("bad");
}

}  // namespace

std::string DebugParam::Describe() const {
    switch (kind) {
        case Kind::Int: return "a whole number from " + Shortest(min) + " to " + Shortest(max);
        case Kind::Number: return "a number from " + Shortest(min) + " to " + Shortest(max);
        case Kind::Choice: {
            std::string text;
            // Three choices read "a, b or c" and two read "a or b"; testing i == 0 first keeps a
            // single choice free of any joining word.
            for (size_t i = 0; i < choices.size(); ++i)
                text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
            return text;
        }
        case Kind::Text:
            return "a text of " + Shortest(min) + " to " + Shortest(max) + " characters without blanks";
    }
    return "";
}

std::string DebugAction::Usage() const {
    std::string text = name;
    for (const DebugParam& p : params) text += " " + p.name;
    return text;
}

// The name must match exactly, case included, unlike a choice value. The result points into the
// action list itself and is null when no name matches.
const DebugAction* FindDebugAction(std::string_view name) {
    const std::vector<DebugAction>& actions = DebugActions();
    auto it = std::find_if(actions.begin(), actions.end(), [&](const DebugAction& a) { return a.name == name; });
    return it == actions.end() ? nullptr : &*it;
}

// Surplus words are refused before any is parsed. After that the parameters are checked in order
// and the first problem ends the work, so a bad first word is reported ahead of a missing second
// one. No parameter is optional.
std::variant<DebugArgs, std::string> ParseDebugArgs(const DebugAction& action, const std::vector<std::string>& tokens) {
    if (tokens.size() > action.params.size())
        return action.name + ": takes " + std::to_string(action.params.size()) + " argument" +
               (action.params.size() == 1 ? "" : "s") + (action.params.empty() ? "" : " (" + action.Usage() + ")") +
               ", not " + std::to_string(tokens.size());
    DebugArgs args;
    for (size_t i = 0; i < action.params.size(); ++i) {
        const DebugParam& p = action.params[i];
        if (i >= tokens.size()) return action.name + ": " + p.name + " is missing (" + p.Describe() + ")";
        auto value = ParseOne(p, tokens[i]);
        // This asks about the outer variant, so a valid text argument, held in the inner one, is
        // not taken for an error.
        if (std::holds_alternative<std::string>(value))
            return action.name + ": " + p.name + " must be " + p.Describe() + ", not " + tokens[i];
        // On success values[i] belongs to params[i], in the order the action declares them.
        args.values.push_back(std::get<0>(std::move(value)));
    }
    return args;
}

std::string DebugActionList() {
    std::string text;
    std::string group;
    for (const DebugAction& a : DebugActions()) {
        // A heading is written whenever the group differs from the one before, so actions of one
        // group must stand together in the list or their heading appears twice.
        if (a.group != group) {
            group = a.group;
            text += (text.empty() ? "" : "\n") + group + ":\n";
        }
        text += "  " + a.Usage() + "\n      " + a.help + "\n";
        for (const DebugParam& p : a.params) text += "      " + p.name + ": " + p.Describe() + "\n";
        if (a.thisRunOnly) text += "      (lasts for one run: the overlay and --debug only)\n";
    }
    return text;
}
