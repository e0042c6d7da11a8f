// The game's own words that the windows show.
#pragma once

namespace tovik::textes {

// Each text is inline, so every file that includes this header shares one definition of it.
inline const char* const Auteur =
    "Tovik Owning Game a été écrit par Mathis Verlaine, élève du groupe 402 de la section "
    "informatique.";

// A shorter credit line than Auteur.
inline const char* const Crédit = "Par Mathis Verlaine, élève de Mme Hélène Marchetti";

inline const char* const Citation =
    "Orvalis : Ils feront des tombes leur cathédrales et des cimetières leurs cités";

// Its words point to the pictures of the balls above it, so it belongs beneath them.
inline const char* const But =
    "Le but du jeu est de pousser les boules, les OWNING BALL ci-dessus, sur Raine pour la "
    "faire éclater et passer au niveau suivant. Raine a des amis, Kabal et Sektor, qui sont "
    "très méchants et à qui vous ne pouvez faire aucun mal : vous n'êtes qu'une tête! Le seul "
    "moyen de vous en débarrasser est de leur pousser quelque chose sur la tête. Enjoy!!";

// Written as a heading, in capitals with a closing colon.
inline const char* const NomDeRaine = "RAINE THE HUNGRY:";

// Beside the picture of a Sektor's double step, in the instructions.
inline const char* const PasDuSektor =
    "ATTENTION : un Sektor à deux cases sous vous ou à votre gauche vous attrape d'un seul coup !";

// Its words say that every Raine is gone and tell what the player may do next.
inline const char* const Félicitation =
    "FÉLICITATION!!!!!!!!!!!! Vous avez éradiqué toutes les Raine. Vous pouvez maintenant "
    "partir, admirer nos amis les Allemands, ou regarder notre ami Baraka faire éclater Raine.";

} // namespace tovik::textes
