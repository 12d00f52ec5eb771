// Colour values. A Color holds four 16-bit values: three colour components
// and a transparency flag. Transparency is a component of the colour, not a
// reserved index; the GIF palette turns it into the transparent index.
#pragma once

#include <cstdint>

namespace qor::images {

// A typed colour component; its constructor clamps the value to max().
class ColorComponent {
  public:
    virtual ~ColorComponent();
    virtual void normalize() {
        if (value_ > max()) value_ = max();
    }
    virtual uint16_t value() const { return value_; }
    virtual uint16_t max() const = 0;

  protected:
    explicit ColorComponent(uint16_t value) : value_(value) {}

  private:
    uint16_t value_;
};

template <uint16_t Max>
class LimitedComponent : public ColorComponent {
  public:
    explicit LimitedComponent(uint16_t value) : ColorComponent(value) { normalize(); }
    uint16_t max() const override { return Max; }
};

inline constexpr uint16_t kColorComponentMax = 255;

class Red final : public LimitedComponent<kColorComponentMax> {
  public:
    using LimitedComponent::LimitedComponent;
};
class Green final : public LimitedComponent<kColorComponentMax> {
  public:
    using LimitedComponent::LimitedComponent;
};
class Blue final : public LimitedComponent<kColorComponentMax> {
  public:
    using LimitedComponent::LimitedComponent;
};
// Always 1: a colour either is transparent or it is not.
class Transparency final : public LimitedComponent<1> {
  public:
    Transparency() : LimitedComponent(1) {}
};

class Color {
  public:
    Color() = default;
    Color(const ColorComponent &c1, const ColorComponent &c2, const ColorComponent &c3)
        : c1_(c1.value()), c2_(c2.value()), c3_(c3.value()) {}
    Color(const ColorComponent &c1, const ColorComponent &c2, const ColorComponent &c3,
          const ColorComponent &fourth)
        : c1_(c1.value()), c2_(c2.value()), c3_(c3.value()), transparency_(fourth.value()) {}
    explicit Color(const Transparency &t) : transparency_(t.value()) {}
    virtual ~Color() = default;
    Color(const Color &) = default;
    Color &operator=(const Color &) = default;

    virtual uint16_t red() const { return c1_; }
    virtual uint16_t green() const { return c2_; }
    virtual uint16_t blue() const { return c3_; }
    virtual uint16_t transparency() const { return transparency_; }
    bool isTransparent() const { return transparency_ != 0; }

    friend bool operator==(const Color &a, const Color &b) {
        return a.c1_ == b.c1_ && a.c2_ == b.c2_ && a.c3_ == b.c3_ &&
               a.transparency_ == b.transparency_;
    }

  private:
    uint16_t c1_ = 0;
    uint16_t c2_ = 0;
    uint16_t c3_ = 0;
    uint16_t transparency_ = 0;
};

namespace colors {
const Color &black();
const Color &white();
const Color &transparent();
}  // namespace colors

}  // namespace qor::images
