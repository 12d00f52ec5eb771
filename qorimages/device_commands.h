// Commands the driver entry points hand to every output device. A device
// tells them apart by class: each command class has one process-wide
// prototype, and isA is true only for the prototype of the receiver's class.
#pragma once

#include "graphics.h"
#include "text_string.h"

namespace qor::images {

class DeviceCommand {
  public:
    virtual ~DeviceCommand() = default;
    virtual bool isA(const DeviceCommand *prototype) const = 0;
};

class InitCommand final : public DeviceCommand {
  public:
    static const InitCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
};

class TerminateCommand final : public DeviceCommand {
  public:
    static const TerminateCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
};

// Carries no colour; no device acts on it.
class SetBGColorCommand final : public DeviceCommand {
  public:
    static const SetBGColorCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
};

class ClearLabelCommand final : public DeviceCommand {
  public:
    static const ClearLabelCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
};

class PutGraphicCommand final : public DeviceCommand {
  public:
    PutGraphicCommand() = default;
    explicit PutGraphicCommand(GraphicPtr graphic) : graphic_(std::move(graphic)) {}
    static const PutGraphicCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
    // A new reference to the same graphic.
    GraphicPtr graphic() const { return graphic_; }

  private:
    GraphicPtr graphic_;
};

class LabelCommandBase : public DeviceCommand {
  public:
    void getLabel(String &label) const { label = label_; }

  protected:
    explicit LabelCommandBase(String label) : label_(std::move(label)) {}

  private:
    String label_;
};

class SetLabelCommand final : public LabelCommandBase {
  public:
    explicit SetLabelCommand(String label = {}) : LabelCommandBase(std::move(label)) {}
    static const SetLabelCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
};

class DefaultLabelCommand final : public LabelCommandBase {
  public:
    explicit DefaultLabelCommand(String label = {}) : LabelCommandBase(std::move(label)) {}
    static const DefaultLabelCommand &prototype();
    bool isA(const DeviceCommand *p) const override { return p == &prototype(); }
};

}  // namespace qor::images
