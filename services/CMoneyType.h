// One entry of WindfallHelper's currency table.
//
//   CMoneyType cny("CN", "￥", 6.87f);
#pragma once

#include <string>

class CMoneyType {
public:
    CMoneyType(std::string key, std::string flag, float ratio)
        : m_Key(std::move(key)), m_Flag(std::move(flag)), m_Ratio(ratio) {}

    std::string m_Key;   // the currency's key (a country code)
    std::string m_Flag;  // the sign shown before amounts
    float m_Ratio;       // units of the currency per US dollar

    void Print() const {}
};
