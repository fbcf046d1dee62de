/*
 * Holds the built-in play styles in one table, constructed on first use. Find and Names both walk
 * All, so a profile added there is found and listed without further changes.
 */
#include "economysim/PlayerProfile.h"

const std::vector<PlayerProfile>& PlayerProfile::All() {
    // Fields left out keep the struct's defaults, so casual taps twice a second and watches no
    // ads.
    static const std::vector<PlayerProfile> profiles = {
        {.name = "casual", .minutesPerDay = 10, .sessionsPerDay = 1},
        {.name = "engaged",
         .minutesPerDay = 60,
         .sessionsPerDay = 2,
         .hoursBetweenSessions = 4,
         .watchesAds = true,
         .playsLuckyDraw = true},
        {.name = "heavy",
         .minutesPerDay = 240,
         .sessionsPerDay = 4,
         .hoursBetweenSessions = 2,
         .watchesAds = true,
         .playsLuckyDraw = true,
         .usesBoosters = true},
    };
    return profiles;
}

const PlayerProfile* PlayerProfile::Find(const std::string& name) {
    // The match is exact and case-sensitive. The pointer refers into the static table, so callers
    // do not own it.
    for (const PlayerProfile& p : All())
        if (p.name == name) return &p;
    return nullptr;
}

std::string PlayerProfile::Names() {
    std::string names;
    for (const PlayerProfile& p : All()) names += (names.empty() ? "" : ", ") + p.name;
    return names;
}
