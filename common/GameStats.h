// The game's statistics entry point: every part sends its protocol-103
// events through Upload103, which adds the build's function id.
//
//   GameStats::Upload103("push_lv", "", "", std::to_string(level));
#pragma once

#include <string>

class GameStats {
public:
    // One protocol-103 statistics event; empty text for fields that carry nothing.
    static void Upload103(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, const std::string& tabId);
};
