// What the lucky draw's pages share about their daily plays: the counter and
// play button of the wheel and the slot machine ("17/20", the ad or free
// mark of the next play, the grey button when none are left, the mark that
// nothing can be given today), and the countdown to the next lucky-draw day
// that a page shows once its plays are gone.
//
//   ShowDailyPlays({startGameBtn, GreyBtn, useCountText, nextTimeText, watchAdText, freeText, unavailableText},
//                  rest, LuckyDrawCtrl::ZZP_DEFAULT_COUNT, LuckyDrawCtrl::IsZZPWatchAd(rest), rewardID >= 0);
//   nextTimeTimer = StartSequence(NextDayCountdown(nextTimeText, 0.2));
#pragma once

#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

struct DailyPlaysView {
    engine::Ref<engine::Button> startGameBtn;
    engine::Ref<engine::GameObject> greyBtn;
    engine::Ref<engine::Text> useCountText;
    engine::Ref<engine::Text> nextTimeText;
    engine::Ref<engine::GameObject> watchAdText;
    engine::Ref<engine::GameObject> freeText;
    engine::Ref<engine::GameObject> unavailableText;
};

// Shows `rest` plays left of `perDay`: with none left the grey button and
// the countdown's text, else the counter and whether the next play needs an
// ad. The play button takes presses only while a prize can be given.
void ShowDailyPlays(const DailyPlaysView& view, int rest, int perDay, bool watchAd, bool prizeReady);

// Writes the time left in the lucky-draw day into `text` every `every`
// seconds, until the day check sees a new day (and takes its flag).
engine::Sequence NextDayCountdown(engine::Ref<engine::Text> text, double every);
