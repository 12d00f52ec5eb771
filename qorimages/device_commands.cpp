// The process-wide prototypes of the device commands.
#include "device_commands.h"

namespace qor::images {

namespace {
// The address of each object is the identity of its class: isA compares pointers, so a command
// built elsewhere matches its prototype without being one. The label prototypes hold an empty
// label.
const InitCommand gInitPrototype;
const TerminateCommand gTerminatePrototype;
const SetBGColorCommand gSetBGColorPrototype;
const ClearLabelCommand gClearLabelPrototype;
const PutGraphicCommand gPutGraphicPrototype;
const SetLabelCommand gSetLabelPrototype;
const DefaultLabelCommand gDefaultLabelPrototype;
}  // namespace

// Returns a reference, as do the accessors below; a copy would have another address and isA would
// answer false for it.
const InitCommand &InitCommand::prototype() {
    return gInitPrototype;
}
const TerminateCommand &TerminateCommand::prototype() {
    return gTerminatePrototype;
}
const SetBGColorCommand &SetBGColorCommand::prototype() {
    return gSetBGColorPrototype;
}
const ClearLabelCommand &ClearLabelCommand::prototype() {
    return gClearLabelPrototype;
}
const PutGraphicCommand &PutGraphicCommand::prototype() {
    return gPutGraphicPrototype;
}
const SetLabelCommand &SetLabelCommand::prototype() {
    return gSetLabelPrototype;
}
const DefaultLabelCommand &DefaultLabelCommand::prototype() {
    return gDefaultLabelPrototype;
}

}  // namespace qor::images
