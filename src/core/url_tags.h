// The URL tags of a document: which chart objects link where. A tag names a
// category of objects (or all of them), a chart and up to two keys, each -1
// for any value, and holds its own copy of a URL template. The document keeps
// two lists, the tags of one category and the tags of every category, each in
// descending order of (category, chart, key 1, key 2), so that the first tag
// that matches an object is the most specific one.
#pragma once

#include <cstdint>

#include "core/template.h"

namespace qor::core {

// Categories of tagged objects, each a bit; All stands for every category.
namespace TagCategory {
enum : std::uint16_t {
    AxisTitle = 0x001,
    Chart = 0x002,
    DataItem = 0x004,
    DataSpace = 0x008,
    DisplayedValue = 0x010,
    LegendItem = 0x020,
    PieLabel = 0x040,
    Primitive = 0x080,
    PieSegment = 0x100,
    Symbol = 0x200,
    TextLine = 0x400,
    TickLabel = 0x800,
    All = 0xFFF,
};
inline constexpr int kCount = 12;
}  // namespace TagCategory

// A chart, key 1 or key 2 of -1 matches any value.
inline constexpr std::int32_t kAnyKey = -1;

struct UrlTag {
    std::uint16_t category;
    std::int32_t chart, key1, key2;
    char *url;  // counted text
    UrlTag *next;
};

namespace UrlTagList {
enum : int { Specific = 0, AllCategories = 1 };
}

// Adds a tag with a copy of url (checked by the caller). A tag of an
// overlapping category with the same chart and keys is replaced: the first
// one in the specific list, or else the first one in the all-category list.
// The new tag goes behind the tags that are greater or equal in the order of
// its list. Memory exhaustion leaves the lists as they were.
void addUrlTag(Template &doc, std::uint16_t category, std::int32_t chart, std::int32_t key1,
               std::int32_t key2, const char *url);

// The first tag sharing a category bit with category whose chart and keys
// each equal the object's or are -1: in the specific list, else in the
// all-category list. Null when none matches.
const UrlTag *findUrlTag(const Template &doc, std::uint16_t category, std::int32_t chart,
                         std::int32_t key1, std::int32_t key2);

// Releases both lists.
void clearUrlTags(Template &doc);

}  // namespace qor::core
