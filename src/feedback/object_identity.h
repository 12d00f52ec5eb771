// What identifies a chart object while it is drawn, for the URL of its hot
// region: one identity per category of objects, each of fourteen words, and
// the table that says for each category its object type code and which words
// are the keys its tags match.
#pragma once

#include <array>
#include <cstdint>

#include "core/url_tags.h"

namespace qor::feedback {

inline constexpr std::int32_t kNoValue = -1;
inline constexpr float kNoFloatValue = -1.0F;

// Region mode 1 keeps the region's graphics out of the picture.
inline constexpr std::int32_t kRegionMapOnly = 1;

struct ObjectIdentity {
    std::int32_t axis = kNoValue;
    std::int32_t chart = kNoValue;
    std::int32_t dataIndex = kNoValue;
    std::int32_t dataSet = kNoValue;
    float dataValue = kNoFloatValue;
    std::int32_t legendItem = kNoValue;
    std::int32_t primitive = kNoValue;
    std::int32_t pieSegment = kNoValue;
    std::int32_t symbol = kNoValue;
    std::int32_t tickMark = kNoValue;
    float tickValue = kNoFloatValue;
    std::int32_t objectType = kNoValue;
    std::int32_t textLine = kNoValue;
    std::int32_t regionMode = 0;
};

// Every word back to "none", except the chart and the object type code; the
// region mode becomes 0.
void resetIdentity(ObjectIdentity &identity);

using IdentityWord = std::int32_t ObjectIdentity::*;

struct CategoryEntry {
    std::uint16_t category;
    std::int32_t objectType;
    IdentityWord key1;  // null: the key is -1
    IdentityWord key2;
};

inline constexpr std::array<CategoryEntry, core::TagCategory::kCount> kCategoryTable = {{
    {core::TagCategory::AxisTitle, 1, &ObjectIdentity::axis, nullptr},
    {core::TagCategory::Chart, 2, nullptr, nullptr},
    {core::TagCategory::DataItem, 3, &ObjectIdentity::dataSet, &ObjectIdentity::dataIndex},
    {core::TagCategory::DataSpace, 4, nullptr, nullptr},
    {core::TagCategory::DisplayedValue, 6, &ObjectIdentity::dataSet, &ObjectIdentity::dataIndex},
    {core::TagCategory::LegendItem, 7, &ObjectIdentity::legendItem, nullptr},
    {core::TagCategory::PieLabel, 8, &ObjectIdentity::pieSegment, nullptr},
    {core::TagCategory::Primitive, 9, &ObjectIdentity::primitive, nullptr},
    {core::TagCategory::PieSegment, 10, &ObjectIdentity::pieSegment, nullptr},
    {core::TagCategory::Symbol, 11, &ObjectIdentity::symbol, nullptr},
    {core::TagCategory::TextLine, 12, &ObjectIdentity::textLine, nullptr},
    {core::TagCategory::TickLabel, 13, &ObjectIdentity::axis, &ObjectIdentity::tickMark},
}};

// The position of a category in the table; a value that is not one of the
// twelve bits counts as a data item.
int categoryIndex(std::uint16_t category);

// A key of an object: the word the entry names, or -1.
inline std::int32_t keyOf(const ObjectIdentity &identity, IdentityWord word) {
    return word == nullptr ? kNoValue : identity.*word;
}

}  // namespace qor::feedback
