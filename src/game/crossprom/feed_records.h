#pragma once
// The promotion server's answer, read into records: the root object and one
// promoted game per entry of "Apps".

#include <optional>
#include <string>
#include <vector>

namespace wrapline {

struct ArrayList {
    std::string m_Name;
    std::string m_Color;
    std::string m_Description;
    std::string m_AndroidUrl;
    std::string m_PackageID;
    std::string m_ImageUrls;
    float m_ChanceWeight = 0;
};

struct jsonDataClasss {
    std::string canShow;
    std::string numOfAdsToShow;
    std::vector<ArrayList> Apps;
};

struct ReadFeed {
    jsonDataClasss answer;
    int count = 0;  // "numOfAdsToShow" as a number
};

// None, with `why` saying what is wrong, only for text that is not JSON, not
// an object, or whose count is missing or not a decimal integer (blanks round
// it are fine). A value of another type than its key's reads as empty (a
// weight as 0), as does an entry that is not an object.
std::optional<ReadFeed> read_feed(const std::string& text, std::string& why);

}  // namespace wrapline
