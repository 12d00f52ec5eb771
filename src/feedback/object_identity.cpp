/*
 * Clears an object's identity between uses and finds a category's table row, with compile-time
 * checks that hold the table to bit order.
 */
#include "feedback/object_identity.h"

namespace qor::feedback {

namespace {

constexpr int kDataItemIndex = 2;
static_assert(kCategoryTable[kDataItemIndex].category == core::TagCategory::DataItem);

// The table runs in the order of the bits, one bit per row.
constexpr bool tableInBitOrder() {
    for (std::size_t i = 0; i < kCategoryTable.size(); ++i)
        if (kCategoryTable[i].category != (1U << i)) return false;
    return true;
}
static_assert(tableInBitOrder());

}  // namespace

void resetIdentity(ObjectIdentity &identity) {
    ObjectIdentity reset;
    reset.chart = identity.chart;
    reset.objectType = identity.objectType;
    identity = reset;
}

// Category 8 finds row 3; 0 or a combination such as 3 equals no row and yields row 2, the data
// item.
int categoryIndex(std::uint16_t category) {
    for (std::size_t i = 0; i < kCategoryTable.size(); ++i)
        if (kCategoryTable[i].category == category) return static_cast<int>(i);
    return kDataItemIndex;
}

}  // namespace qor::feedback
