// Palettes: colours turned into indices in first-use order, and written as a
// GIF colour table.
#pragma once

#include <cstdint>
#include <vector>

#include "color.h"
#include "data_object.h"

namespace qor::images {

class GifGraphicCtl;

class DeviceColor : public ReadWriteObject {
  public:
    virtual const Color &color() const = 0;
};

// A palette entry holding a colour; its components are kept as 8-bit fields
// scaled from the component's range.
class TrueColor : public DeviceColor {
  public:
    explicit TrueColor(const Color &color);
    const Color &color() const override { return color_; }
    const std::vector<Bits> &components() const { return components_; }

  private:
    Color color_;
    std::vector<Bits> components_;
};

// Written as red, green, blue, one byte each.
class GifPaletteColor : public TrueColor {
  public:
    using TrueColor::TrueColor;
    void writeTo(IOSource &out) override;
};

using DeviceColorPtr = SmartPtr<DeviceColor>;

class DevicePalette : public ReadWriteObject {
  public:
    virtual int find(const Color &color) const = 0;
    virtual int findOrAdd(const Color &color) = 0;
    virtual int entryCount() const = 0;
    virtual DeviceColorPtr entry(int index) const = 0;
    virtual int indexWidth() const = 0;
};

class MemoryPalette : public DevicePalette {
  public:
    explicit MemoryPalette(int capacity) : capacity_(capacity) {}

    int find(const Color &color) const override;
    int findOrAdd(const Color &color) override;
    int entryCount() const override { return static_cast<int>(entries_.size()); }
    DeviceColorPtr entry(int index) const override;
    int indexWidth() const override { return kIndexWidth; }
    void writeTo(IOSource &out) override;

    int capacity() const { return capacity_; }

    static constexpr int kComponents = 4;
    static constexpr int kIndexWidth = 8;

  protected:
    virtual DeviceColorPtr createEntry(const Color &color);
    // Appends a new entry for the colour and returns its index.
    int add(const Color &color);

  private:
    std::vector<DeviceColorPtr> entries_;
    int capacity_;
};

// The global colour table of a GIF. It never grows beyond its capacity: once
// full, a further colour is given the index of the nearest entry, so the
// pixel data never holds an index the table does not declare.
class GifPalette : public MemoryPalette {
  public:
    explicit GifPalette(int capacity) : MemoryPalette(capacity) {}

    int findOrAdd(const Color &color) override;
    // Entries in index order, then black up to the capacity.
    void writeTo(IOSource &out) override;
    // The extension whose transparent index follows new transparent colours.
    void registerGraphicCtl(GifGraphicCtl *control) { graphicCtl_ = control; }

  protected:
    DeviceColorPtr createEntry(const Color &color) override;

  private:
    int nearest(const Color &color) const;

    GifGraphicCtl *graphicCtl_ = nullptr;
};

using DevicePalettePtr = SmartPtr<DevicePalette>;
using GifPalettePtr = SmartPtr<GifPalette>;

}  // namespace qor::images
