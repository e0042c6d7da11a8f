// The image model of the board: image controls and image arrays as plain data.
// The rules read and write it (enemies steer by image positions, bombs keep
// their armed mark in a tag); one board widget paints it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace tovik {

// A decoded picture. Many images may show the same one at once; an image
// without a picture (nullptr) shows nothing.
class Dessin {
  public:
    explicit Dessin(std::string nom) : nom_(std::move(nom)) {}
    virtual ~Dessin() = default;
    const std::string& Nom() const { return nom_; }

  private:
    std::string nom_;
};
using RefDessin = std::shared_ptr<const Dessin>;

// A picture file is refused past this size: a board picture is drawn on one
// cell, and even a photograph of the screen's size takes a few megabytes.
inline constexpr std::size_t TailleMaxDessin = 64 * 1024 * 1024;

// Positions and sizes are in twips: 15 twips make one pixel, a cell is 750.
inline constexpr double TwipsParPixel = 15.0;

struct RectTwips {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

// Told of every change that can be seen, so the board repaints only that.
class ObservateurImages {
  public:
    virtual ~ObservateurImages() = default;
    // Either rectangle is null when the image showed (or shows) nothing there.
    virtual void ImageModifiée(const RectTwips* avant, const RectTwips* après) = 0;
};

class Image {
  public:
    double Left() const { return rect_.Left; }
    double Top() const { return rect_.Top; }
    double Width() const { return rect_.Width; }
    double Height() const { return rect_.Height; }
    bool Visible() const { return visible_; }
    const RefDessin& Picture() const { return picture_; }
    const std::string& Tag() const { return tag_; }
    const RectTwips& Rect() const { return rect_; }
    // Shows something on the screen: visible and given a picture.
    bool Montrée() const { return visible_ && picture_ != nullptr; }

    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    void Move(double left, double top);
    void SetVisible(bool v);
    void SetPicture(RefDessin p);
    void SetTag(std::string t) { tag_ = std::move(t); }

    void SetObservateur(ObservateurImages* o) { observateur_ = o; }

  private:
    template <class F> void Changer(F&& changement);

    RectTwips rect_;
    bool visible_ = false;
    RefDessin picture_;
    std::string tag_;
    ObservateurImages* observateur_ = nullptr;
};

// A control array: element 0 comes from the window's design; element n is
// created from element 0's properties and starts hidden. Creating an element
// that exists, or removing or fetching one that does not, is a programming
// error and throws std::logic_error.
class TableauImages {
  public:
    TableauImages(std::string nom, const Image& élément0);

    void Créer(int n);
    void Supprimer(int n);
    Image& operator()(int n);
    const Image& operator()(int n) const;
    bool Existe(int n) const { return éléments_.count(n) != 0; }
    // Loaded elements, element 0 included.
    int Nombre() const { return static_cast<int>(éléments_.size()); }
    const std::map<int, Image>& Éléments() const { return éléments_; }

    void SetObservateur(ObservateurImages* o);

  private:
    std::string nom_;
    std::map<int, Image> éléments_;
    ObservateurImages* observateur_ = nullptr;
};

} // namespace tovik
