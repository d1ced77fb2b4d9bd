#pragma once
// One promoted game and its weight record, as the feed hands them over.

#include <string>

namespace wrapline {

struct AdWeight {
    float m_ChancePercent = 0;
    float m_ChanceRangeFrom = 0;
    float m_ChanceRangeTo = 0;
};

struct GameAd {
    std::string m_Name;
    std::string m_Color;
    std::string m_Description;
    std::string m_AndroidUrl;
    std::string m_PackageID;
    std::string m_ImageUrls;
    float m_ChanceWeight = 0;
    AdWeight m_Probability;
};

}  // namespace wrapline
