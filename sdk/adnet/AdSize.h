#pragma once
// AdSize: a banner's size in density-independent points, as the network names its standard sizes.

class AdSize {
public:
    constexpr AdSize(int width, int height) : width_(width), height_(height) {}

    /// The standard banner, 320 x 50.
    static constexpr AdSize Banner() { return {320, 50}; }
    /// The medium rectangle, 300 x 250.
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    /// The large banner, 320 x 100.
    static constexpr AdSize LargeBanner() { return {320, 100}; }

    constexpr int Width() const { return width_; }
    constexpr int Height() const { return height_; }
    constexpr bool operator==(const AdSize&) const = default;

private:
    int width_;
    int height_;
};
