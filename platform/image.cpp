/*
 * Every change to an Image that could be seen goes through Changer, which compares what the image
 * showed before and after and tells its observer only when the board must repaint. TableauImages
 * keeps its elements in a map keyed by index, copies new ones from element 0, and gives all of
 * them one observer. SetTag does not go through Changer, since a tag is never drawn.
 */
#include "platform/image.h"

#include <stdexcept>

namespace tovik {

template <class F> void Image::Changer(F&& changement) {
    const bool avantMontrée = Montrée();
    const RectTwips avant = rect_;
    const RefDessin pictureAvant = picture_;
    changement();
    if (!observateur_) return;
    const bool aprèsMontrée = Montrée();
    // Hidden before and after, or without a picture both times, means nothing changed on the
    // screen, so there is no call. For example, moving a hidden image to Left 750 reports nothing.
    if (!avantMontrée && !aprèsMontrée) return;
    const bool mêmeRect = avant.Left == rect_.Left && avant.Top == rect_.Top &&
                          avant.Width == rect_.Width && avant.Height == rect_.Height;
    if (avantMontrée == aprèsMontrée && mêmeRect && pictureAvant == picture_) return;
    // A shown image moved from Left 0 to 750 gives ImageModifiée(&{0,…}, &{750,…}); one that was
    // just hidden gives (&old rect, nullptr).
    observateur_->ImageModifiée(avantMontrée ? &avant : nullptr, aprèsMontrée ? &rect_ : nullptr);
}

void Image::SetLeft(double v) {
    Changer([&] { rect_.Left = v; });
}
void Image::SetTop(double v) {
    Changer([&] { rect_.Top = v; });
}
void Image::SetWidth(double v) {
    Changer([&] { rect_.Width = v; });
}
void Image::SetHeight(double v) {
    Changer([&] { rect_.Height = v; });
}
void Image::Move(double left, double top) {
    Changer([&] {
        rect_.Left = left;
        rect_.Top = top;
    });
}
void Image::SetVisible(bool v) {
    Changer([&] { visible_ = v; });
}
void Image::SetPicture(RefDessin p) {
    Changer([&] { picture_ = std::move(p); });
}

TableauImages::TableauImages(std::string nom, const Image& élément0) : nom_(std::move(nom)) {
    éléments_.emplace(0, élément0);
}

void TableauImages::Créer(int n) {
    if (Existe(n)) throw std::logic_error(nom_ + "(" + std::to_string(n) + ") existe déjà");
    Image copie = éléments_.at(0);
    // The copy is detached while it is hidden, so it reports no change of its own: it was never on
    // the board.
    copie.SetObservateur(nullptr);
    copie.SetVisible(false);
    copie.SetObservateur(observateur_);
    éléments_.emplace(n, std::move(copie));
}

void TableauImages::Supprimer(int n) {
    auto it = éléments_.find(n);
    if (it == éléments_.end() || n == 0)
        throw std::logic_error(nom_ + "(" + std::to_string(n) + ") ne peut pas être supprimé");
    // Hiding first tells the board what to repaint.
    it->second.SetVisible(false);
    éléments_.erase(it);
}

Image& TableauImages::operator()(int n) {
    auto it = éléments_.find(n);
    if (it == éléments_.end())
        throw std::logic_error(nom_ + "(" + std::to_string(n) + ") n'existe pas");
    return it->second;
}

const Image& TableauImages::operator()(int n) const { return const_cast<TableauImages&>(*this)(n); }

void TableauImages::SetObservateur(ObservateurImages* o) {
    observateur_ = o;
    for (auto& [n, image] : éléments_) image.SetObservateur(o);
}

} // namespace tovik
