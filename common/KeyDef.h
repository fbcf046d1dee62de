// Settings-store key names shared by the lucky-draw data, its controller and
// its screens. The per-ID keys append the ID in decimal with nothing between
// ("ld_today_rewardpool_count" + "19"); "ggk_is_used_" takes the card index.
#pragma once

struct KeyDef {
    static constexpr const char* LD_LAST_LOGIN_TIME = "ld_last_login_time";
    static constexpr const char* LD_LOGIN_DAYS = "ld_login_days";
    static constexpr const char* LD_ACTIVE_REWARD_POOL = "ld_s_ActiveRewardPool";
    static constexpr const char* LD_LAST_REWARD_TIME = "ld_last_reward_Time";
    static constexpr const char* LD_TODAY_REWARDPOOL_COUNT = "ld_today_rewardpool_count";
    static constexpr const char* LD_LIFE_REWARDPOOL_COUNT = "ld_life_rewardpool_count";
    static constexpr const char* GGK_THEME_ORDER = "ggk_theme_order";
    static constexpr const char* GGK_REWARD_LIST = "ggk_reward_list";
    static constexpr const char* GGK_ICON_LIST = "ggk_icon_list";
    static constexpr const char* GGK_FACE_LIST = "ggk_face_list";
    static constexpr const char* GGK_IS_USED = "ggk_is_used_";
    static constexpr const char* GGK_TODAY_USE_COUNT = "ggk_today_use_count";
    static constexpr const char* ZZP_LAST_REWARD_ID = "zzp_last_reward_id";
    static constexpr const char* ZZP_GAME_COUNT = "zzp_game_count";
    static constexpr const char* ZZP_PLAY_PENDING = "zzp_play_pending";  // 1: a spent spin not yet paid
    static constexpr const char* LHJ_LAST_REWARD_ID = "lhj_last_reward_id";
    static constexpr const char* LHJ_GAME_COUNT = "lhj_game_count";
    static constexpr const char* LHJ_PLAY_PENDING = "lhj_play_pending";  // 1: a spent play not yet paid
};
