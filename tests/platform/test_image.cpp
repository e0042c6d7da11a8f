// The image model: image arrays, and what an image tells the board widget.
#include "engine/jeu.h"
#include "platform/image.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tovik::test {
namespace {

// Element zero is the model that Créer copies: the new image gets its position, size and tag, but
// starts hidden. Creating an index twice, removing element zero or an absent index, and reading an
// absent index all throw logic_error.
TEST(TableauImages, CréerCopieLÉlémentZéroEtRefuseLesErreurs) {
    Image zéro;
    zéro.Move(0, 1680);
    zéro.SetWidth(750);
    zéro.SetHeight(750);
    zéro.SetVisible(true);
    zéro.SetTag("modèle");
    TableauImages t("DsnMobile", zéro);
    t.Créer(1);
    EXPECT_EQ(t(1).Top(), 1680);
    EXPECT_EQ(t(1).Width(), 750);
    EXPECT_EQ(t(1).Tag(), "modèle");
    EXPECT_FALSE(t(1).Visible());
    // Nombre counts element zero too, so one Créer gives two.
    EXPECT_EQ(t.Nombre(), 2);
    EXPECT_THROW(t.Créer(1), std::logic_error);
    EXPECT_THROW(t.Supprimer(2), std::logic_error);
    EXPECT_THROW(t.Supprimer(0), std::logic_error);
    EXPECT_THROW(t(2), std::logic_error);
    t.Supprimer(1);
    EXPECT_EQ(t.Nombre(), 1);
}

// The board widget repaints only what an image change makes visible.
struct Espion : ObservateurImages {
    // Each pair holds the area shown before a change and the area shown after it; an empty side
    // means nothing was visible there.
    std::vector<std::pair<std::optional<RectTwips>, std::optional<RectTwips>>> vus;
    void ImageModifiée(const RectTwips* a, const RectTwips* b) override {
        vus.push_back({a ? std::optional(*a) : std::nullopt, b ? std::optional(*b) : std::nullopt});
    }
};

TEST(Image, SignaleSeulementCeQuiSeVoit) {
    Espion espion;
    Image i;
    i.SetObservateur(&espion);
    i.Move(750, 750);
    i.SetWidth(750);
    i.SetHeight(750);
    EXPECT_TRUE(espion.vus.empty()); // hidden, no picture: nothing to see
    i.SetVisible(true);
    EXPECT_TRUE(espion.vus.empty()); // still no picture
    auto d = std::make_shared<Dessin>("d");
    i.SetPicture(d);
    ASSERT_EQ(espion.vus.size(), 1u);
    EXPECT_FALSE(espion.vus[0].first.has_value());
    EXPECT_EQ(espion.vus[0].second->Left, 750);
    i.SetPicture(d); // same picture: nothing changed
    i.SetTag(TagArmée);
    EXPECT_EQ(espion.vus.size(), 1u);
    // The fractional top is kept as given, and the change reports the old rectangle (top 750) and
    // the new one (top 937.5).
    i.SetTop(937.5);
    ASSERT_EQ(espion.vus.size(), 2u);
    EXPECT_EQ(espion.vus[1].first->Top, 750);
    EXPECT_EQ(espion.vus[1].second->Top, 937.5);
    // Hiding the image leaves only the old area to repaint, so the after side is empty.
    i.SetVisible(false);
    ASSERT_EQ(espion.vus.size(), 3u);
    EXPECT_FALSE(espion.vus[2].second.has_value());
}

} // namespace
} // namespace tovik::test
