// One row of the lucky-draw pool table: a prize that the lucky-draw games may
// hand out, with its daily and lifetime limits and the login day from which
// it may become active. Rows are loaded by JsonDataMgr; the counts they are
// measured against live in LDDataCtrl.
//
//   const CLDRewardPool* row = JsonDataMgr::GetRewardPool(37);
//   if (row && row->GetCanUseAmount() > 0) ...   // row 37 may be given now
#pragma once

class CLDRewardPool {
public:
    int m_ID = 0;          // the reward ID, the row's 1-based position in the table
    int m_TypeID = 0;      // group number of the row; kept, not consulted
    int m_DayLimit = 0;    // most grants within one lucky-draw day
    int m_LifeLimit = 0;   // most grants ever
    int m_RewardType = 0;  // 1 = cash (a money amount), 2 = coins of the cash-reward service
    float m_Value = 0;     // the amount shown to the player
    int m_ActiveDay = 0;   // first lucky-draw login day on which the row may become active

    CLDRewardPool() = default;
    CLDRewardPool(int id, int poolid, int day, int life, int rewardtype, float value, int activeDay)
        : m_ID(id), m_TypeID(poolid), m_DayLimit(day), m_LifeLimit(life), m_RewardType(rewardtype),
          m_Value(value), m_ActiveDay(activeDay) {}

    // How many more times this row may be given now: 0 while the row is not
    // active, else the smaller of what its day and its lifetime limits leave.
    // May be 0 or negative; callers treat anything below 1 as nothing left.
    int GetCanUseAmount() const;
};
