/*
 * Stores the links of chart objects in two linked lists held by the document and finds the link
 * for an object. Adding builds the tag first, then drops one tag it replaces, then links it in at
 * its sorted place. Lookup walks the same lists from the front and relies on that order. The lists
 * own their tags and URL texts, so removal and clearing release both.
 */
#include "core/url_tags.h"

#include <tuple>

#include "core/counted_text.h"
#include "core/memory.h"

namespace qor::core {

namespace {

// The order of both lists: categories compare as signed 16-bit values.
auto orderKey(const UrlTag &tag) {
    // A key of -1 sorts below 0 and up, so in a descending list the wildcard tags of a category
    // come after its exact ones.
    return std::make_tuple(static_cast<std::int16_t>(tag.category), tag.chart, tag.key1, tag.key2);
}

bool sameKeys(const UrlTag &a, const UrlTag &b) {
    // The keys compare literally: -1 equals only -1 here, so a tag for any chart does not replace
    // one for chart 3.
    return (a.category & b.category) != 0 && a.chart == b.chart && a.key1 == b.key1 &&
           a.key2 == b.key2;
}

void releaseTag(UrlTag *tag) {
    txtFree(tag->url);
    memFree(tag);
}

// Unlinks and releases the first tag of the list with the keys of tag.
bool removeSameKeys(UrlTag *&head, const UrlTag &tag) {
    // Walking the links rather than the tags lets the head be unlinked like any other tag.
    for (UrlTag **link = &head; *link != nullptr; link = &(*link)->next) {
        if (sameKeys(**link, tag)) {
            UrlTag *found = *link;
            *link = found->next;
            releaseTag(found);
            return true;
        }
    }
    return false;
}

void insertOrdered(UrlTag *&head, UrlTag *tag) {
    UrlTag **link = &head;
    while (*link != nullptr && orderKey(**link) >= orderKey(*tag)) link = &(*link)->next;
    tag->next = *link;
    *link = tag;
}

bool keyMatches(std::int32_t tagKey, std::int32_t objectKey) {
    return tagKey == kAnyKey || tagKey == objectKey;
}

const UrlTag *firstMatch(const UrlTag *tag, std::uint16_t category, std::int32_t chart,
                         std::int32_t key1, std::int32_t key2) {
    for (; tag != nullptr; tag = tag->next)
        if ((tag->category & category) != 0 && keyMatches(tag->chart, chart) &&
            keyMatches(tag->key1, key1) && keyMatches(tag->key2, key2))
            return tag;
    return nullptr;
}

void releaseList(UrlTag *&head) {
    while (head != nullptr) {
        UrlTag *tag = head;
        // The head moves on before the tag is released, because next lies inside it.
        head = tag->next;
        releaseTag(tag);
    }
}

}  // namespace

void addUrlTag(Template &doc, std::uint16_t category, std::int32_t chart, std::int32_t key1,
               std::int32_t key2, const char *url) {
    auto *tag = static_cast<UrlTag *>(allocateZeroed(sizeof(UrlTag)));
    try {
        // The copy is made before either list changes; if it throws, the tag is in no list yet and
        // has to be freed here.
        tag->url = txtCopy(url);
    } catch (...) {
        memFree(tag);
        throw;
    }
    tag->category = category;
    tag->chart = chart;
    tag->key1 = key1;
    tag->key2 = key2;
    // At most one tag goes. A new DataItem tag shares a bit with an All tag of equal keys, so it
    // removes that one when the specific list has no hit.
    if (!removeSameKeys(doc.urlTags[UrlTagList::Specific], *tag))
        removeSameKeys(doc.urlTags[UrlTagList::AllCategories], *tag);
    insertOrdered(doc.urlTags[category == TagCategory::All ? UrlTagList::AllCategories
                                                           : UrlTagList::Specific],
                  tag);
}

const UrlTag *findUrlTag(const Template &doc, std::uint16_t category, std::int32_t chart,
                         std::int32_t key1, std::int32_t key2) {
    // A specific tag wins even when its keys are all -1 and an all-category tag names the object
    // exactly.
    if (const UrlTag *tag =
            firstMatch(doc.urlTags[UrlTagList::Specific], category, chart, key1, key2))
        return tag;
    return firstMatch(doc.urlTags[UrlTagList::AllCategories], category, chart, key1, key2);
}

void clearUrlTags(Template &doc) {
    releaseList(doc.urlTags[UrlTagList::Specific]);
    releaseList(doc.urlTags[UrlTagList::AllCategories]);
}

}  // namespace qor::core
