// What became of each piece on the board, kept while a headless run asks
// for it (BoardStats::tracePieces): its kind, how it came onto the board,
// when, and when and where it left. The economy's statistical board is
// measured from these traces.
//
//   BoardStats::Get().tracePieces = true;
//   coin->traceIndex = BoardStats::Get().Join(coinID, PieceOrigin::Tap);   // CoinSpawner does it
//   BoardStats::Get().Leave(coin->traceIndex, PieceExit::Ledge);           // a collector does it
//
// Times are the engine's game time in seconds. As text (simulate --pieces)
// the traces are CSV, one piece a line under the header:
//
//   kind,origin,born,left,exit
//   1,tap,12.350,40.117,ledge
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a piece came onto the board.
enum class PieceOrigin {
    Tap,         // a tap's coin
    CashPrize,   // a cash piece popped by a slot prize
    CoinPrize,   // a coin piece popped by a slot prize
    Fruit,       // a fruit dropped by a slot prize
    SuperShake,  // the super-shake piece dropped by a slot prize
    BigCoin,     // the big piece of the shake item
    Layout,      // laid on an empty court (the pre-coin layout)
    Restored,    // rebuilt from the stored heap at start-up
    Placed,      // put down by a developer action
};

// Where a piece left the board.
enum class PieceExit {
    Board,    // still on the board when the run ended
    Box,      // credited in the collect box
    Ledge,    // credited over the front ledge
    Side,     // lost at the sides
    Cleared,  // taken off by a court clear's level-up
};

struct PieceTrace {
    int kind = 0;  // coin ID
    PieceOrigin origin = PieceOrigin::Tap;
    double born = 0;  // game seconds at which it came onto the board
    double left = 0;  // game seconds at which it left; the end of the run for PieceExit::Board
    PieceExit exit = PieceExit::Board;
};

std::string_view PieceOriginName(PieceOrigin origin);
std::string_view PieceExitName(PieceExit exit);
std::optional<PieceOrigin> ParsePieceOrigin(std::string_view name);
std::optional<PieceExit> ParsePieceExit(std::string_view name);

// The traces as CSV (header and one line a piece; times to the millisecond).
std::string PieceTracesCsv(const std::vector<PieceTrace>& traces);
// Reads what PieceTracesCsv writes; on a line that cannot be read, nothing
// and `error` names the line and what is wrong with it.
std::optional<std::vector<PieceTrace>> ParsePieceTracesCsv(std::string_view text, std::string& error);
