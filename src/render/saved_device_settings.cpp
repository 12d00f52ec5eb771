/*
 * Copies a fixed group of document fields in the constructor and writes the same group back in the
 * destructor, so the restore also runs on early returns and when an exception unwinds the scope.
 */
#include "render/saved_device_settings.h"

#include <cstring>

namespace qor::render {

// Only a reference to the document is kept, so it must outlive this object.
SavedDeviceSettings::SavedDeviceSettings(core::Template &doc) : doc_(doc), saved_(copyOf(doc)) {}

SavedDeviceSettings::~SavedDeviceSettings() {
    // The full array is copied, not a string, so bytes after a terminator come back too.
    std::memcpy(doc_.deviceName, saved_.deviceName, sizeof saved_.deviceName);
    std::memcpy(doc_.outputName, saved_.outputName, sizeof saved_.outputName);
    doc_.aspectX = saved_.aspectX;
    doc_.aspectY = saved_.aspectY;
    doc_.locationSet = saved_.locationSet;
    doc_.locTop = saved_.locTop;
    doc_.locLeft = saved_.locLeft;
    doc_.locBottom = saved_.locBottom;
    doc_.locRight = saved_.locRight;
    std::memcpy(doc_.imageConfiguration, saved_.imageConfiguration,
                sizeof saved_.imageConfiguration);
    doc_.windowMode = saved_.windowMode;
    doc_.windowParam1 = saved_.windowParam1;
    doc_.windowParam2 = saved_.windowParam2;
}

// A field added to Settings needs a line here and one in the destructor, or its change outlasts
// the export.
SavedDeviceSettings::Settings SavedDeviceSettings::copyOf(const core::Template &doc) {
    Settings s{};
    std::memcpy(s.deviceName, doc.deviceName, sizeof s.deviceName);
    std::memcpy(s.outputName, doc.outputName, sizeof s.outputName);
    s.aspectX = doc.aspectX;
    s.aspectY = doc.aspectY;
    s.locationSet = doc.locationSet;
    s.locTop = doc.locTop;
    s.locLeft = doc.locLeft;
    s.locBottom = doc.locBottom;
    s.locRight = doc.locRight;
    std::memcpy(s.imageConfiguration, doc.imageConfiguration, sizeof s.imageConfiguration);
    s.windowMode = doc.windowMode;
    s.windowParam1 = doc.windowParam1;
    s.windowParam2 = doc.windowParam2;
    return s;
}

}  // namespace qor::render
