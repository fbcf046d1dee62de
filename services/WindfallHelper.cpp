#include "services/WindfallHelper.h"

#include "engine/Debug.h"
#include "engine/Random.h"
#include "services/WindfallSDK.h"

const std::map<std::string, CMoneyType> WindfallHelper::f = {{"CN", CMoneyType("CN", "￥", 6.87f)}};
const std::vector<int> WindfallHelper::s_JackPotRewardList = {1, 2, 5, 6, 9, 15, 16};

float WindfallHelper::GetMyMoneyUS() {
    const float cash = WindfallSDK::Instance()->GetCash();
    return cash / GetMoneyK2();
}

float WindfallHelper::GetMoneyK2() { return WindfallSDK::Instance()->GetDollarCurrencyRate(1); }

float WindfallHelper::GetMoneyK() { return WindfallSDK::Instance()->GetLocalCurrency(1); }

std::string WindfallHelper::GetMoneyFlag() { return WindfallSDK::Instance()->GetCurrencyFlag(); }

int WindfallHelper::GetRandomInList(std::vector<int>& rList) {
    if (rList.empty()) {
        engine::Debug::LogError("WindfallHelper.GetRandomInList: the list is empty");
        return 0;
    }
    const int index = engine::Random::Range(0, static_cast<int>(rList.size()));
    const int value = rList[index];
    rList.erase(rList.begin() + index);
    return value;
}
