// How a simulated player plays: how long a day, in how many sessions, how
// fast they tap, which ads they watch, whether they play the lucky draw and
// use the boosters. Every profile is a money user in A/B plan A.
//
//   casual    10 minutes a day in one session, 2 taps a second while the
//             coins last, no ads, the board only;
//   engaged   60 minutes in two sessions, watches every rewarded ad offered
//             (coins for a video whenever the balance runs out, the
//             super-shake bundle doubled) and plays the whole lucky draw
//             (slot machine, wheel and scratch cards, with the ads they ask for);
//   heavy     4 hours in four sessions, everything: as engaged, and uses both
//             boosters whenever they are ready, with a video when no free or
//             owned use is left (at most one booster every two minutes).
//
//   const PlayerProfile* p = PlayerProfile::Find("engaged");   // null for an unknown name
#pragma once

#include <string>
#include <vector>

struct PlayerProfile {
    std::string name;
    double minutesPerDay = 10;
    int sessionsPerDay = 1;
    double hoursBetweenSessions = 3;  // from one session's start to the next one's
    double tapsPerSecond = 2;         // while the coins last
    bool watchesAds = false;          // every rewarded video and lucky-draw ad offered
    bool playsLuckyDraw = false;      // the whole lucky draw, once a session while it has plays
    bool usesBoosters = false;
    double secondsBetweenBoosters = 120;  // a human pace for the boosters

    static const std::vector<PlayerProfile>& All();
    static const PlayerProfile* Find(const std::string& name);
    // "casual, engaged, heavy"
    static std::string Names();
};
