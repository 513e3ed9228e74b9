// The program's fixed French texts: the usage, and what each argument and
// option accepts (the core's texts, which the web page's messages use too).
// The results' texts all come from calc_core.
#pragma once

#include <string_view>

#include <calc_core/calc_core.hpp>

namespace cli::texts {

inline constexpr std::string_view kProgram = "cd4060-calc";

inline constexpr std::string_view kUsage =
    "Usage :\n"
    "  cd4060-calc [options] resistances FREQ SORTIE C1\n"
    "  cd4060-calc [options] frequences R1 C1\n"
    "  cd4060-calc [options] composants FREQ SORTIE C1\n"
    "  cd4060-calc [options] --lot [FICHIER]\n"
    "  cd4060-calc -h | --help | --version\n"
    "\n"
    "resistances  calcule R1 et R2 pour la fréquence FREQ (hertz) voulue à la\n"
    "             sortie SORTIE avec le condensateur C1 (la page « CALCUL des\n"
    "             Résistances R1 et R2 ») ;\n"
    "frequences   calcule les fréquences données par R1 et C1 (la page « CALCUL\n"
    "             des Fréquences ») ; avec une tolérance, la plage de chacune ;\n"
    "composants   les pièces réelles pour la R1 de la page 1 : une ligne par\n"
    "             solution (la valeur de la série en dessous, au-dessus, deux en\n"
    "             série, deux en parallèle, une fixe et un ajustable), avec la\n"
    "             fréquence qu'elle donne à la sortie, son écart et sa plage ;\n"
    "--lot        lit une commande par ligne dans FICHIER, ou sur l'entrée standard\n"
    "             sans FICHIER ou avec « - » : les mêmes mots que les arguments,\n"
    "             séparés par des blancs (\"4,7 nF\" entre guillemets droits pour un\n"
    "             mot qui en contient) ; les lignes vides et ce qui suit # sont\n"
    "             ignorés. Chaque ligne donne son bloc de lignes (blocs séparés\n"
    "             par une ligne vide) ou, avec --json, un objet JSON sur une ligne,\n"
    "             avec son numéro \"ligne\". Une ligne incorrecte donne son erreur\n"
    "             à sa place (sur l'erreur standard, ou \"erreur\" en JSON) et le lot\n"
    "             continue.\n"
    "\n"
    "FREQ    de 0 à 9999999,99, au plus deux décimales, virgule ou point, zéros\n"
    "        de tête facultatifs : 32768, 0032768,00, 1.5\n"
    "SORTIE  Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q12, Q13, Q14, ou base\n"
    "C1      de 1 pF à 1 F : un libellé de la liste (1nF, 4,7nF, 10µF ; u pour µ),\n"
    "        ou une valeur en farads avec un préfixe p, n, u (ou P, N, U), µ ou m\n"
    "        et l'unité F facultatifs (f après un préfixe) : 3.3n, 4n7, 47p,\n"
    "        2,2e-9, 1NF, 4,7 nF\n"
    "R1      de 1 Ω à 1 GΩ : un libellé de la liste (13k, 4,7k, 1,0M), ou une\n"
    "        valeur en ohms avec un préfixe k (ou K), M ou G et l'unité Ω, ohm ou\n"
    "        ohms facultatifs : 12.7k, 4k7, 13K, 2200, 13kΩ, 13 k\n"
    "        Un blanc peut séparer le nombre de son préfixe ou de son unité.\n"
    "T       une tolérance de 0 à 50 %, au plus deux décimales : 5, 0,5, 1 %\n"
    "\n"
    "Options (n'importe où avant -- ; après --, tout est argument) :\n"
    "  --suggest          (resistances) ajoute les pièces du catalogue qui\n"
    "                     approchent la fréquence voulue\n"
    "  --serie SERIE      (composants) la série des résistances : E6, E12, E24\n"
    "                     (par défaut), E48, E96 ou E192\n"
    "  --tolerance-r T    (composants, frequences) la tolérance de R1 : par défaut\n"
    "                     celle de la série (E6 20, E12 10, E24 5, E48 2, E96 1,\n"
    "                     E192 0,5) ; pour frequences, la première série qui\n"
    "                     contient R1 (5 pour une valeur de la liste)\n"
    "  --tolerance-c T    (composants, frequences) la tolérance de C1 : 5 par défaut\n"
    "                     (avec frequences, l'une ou l'autre ajoute les plages)\n"
    "  --tolerance-ajustable T\n"
    "                     (composants) la tolérance de l'ajustable : 10 par défaut\n"
    "  --etalonnage R1 FREQ_MESUREE\n"
    "                     (composants) la R1 montée et la fréquence mesurée à la\n"
    "                     sortie SORTIE : les solutions visent la R1 corrigée\n"
    "  --json             écrit un objet JSON au lieu de lignes : les textes des\n"
    "                     champs, et \"entree\", \"valeurs\" (nombres en hertz et\n"
    "                     en ohms), \"erreurs\" ; pour composants, \"entree\",\n"
    "                     \"r1_exacte\", \"solutions\" et \"raison\"\n"
    "  --lot [FICHIER]    calcule une commande par ligne (voir plus haut) ; les\n"
    "                     options de composants et de frequences s'écrivent alors\n"
    "                     dans les lignes\n"
    "  --separator SEP    séparateur décimal des résultats (par défaut celui de\n"
    "                     la locale, LC_NUMERIC) : un seul caractère qui ne se lit\n"
    "                     pas comme une partie d'un nombre (, . ٫ ·)\n"
    "  -h, --help         affiche cette aide\n"
    "  --version          affiche la version\n"
    "\n"
    "Statut de sortie :\n"
    "  0  tous les résultats sont des nombres\n"
    "  1  erreur d'écriture (ou de lecture du lot), avec sa raison\n"
    "  2  entrée incorrecte (avec --lot : au moins une ligne incorrecte)\n"
    "  3  entrées correctes, mais la page montre un message d'erreur : fréquence\n"
    "     nulle, valeur trop faible ou trop élevée, fréquence de base trop élevée ;\n"
    "     pour composants, aucune solution (la raison est écrite) ou une solution\n"
    "     sans fréquence (avec --lot : sur au moins une ligne)\n"
    "\n"
    "Exemples :\n"
    "  cd4060-calc resistances 32768 base 1nF --suggest\n"
    "  cd4060-calc --separator . frequences 13k 1nF\n"
    "  cd4060-calc composants 32768 base 1nF --serie E96\n"
    "  printf 'frequences 13k 1nF\\nresistances 1000 Q4 10nF\\n' | cd4060-calc --lot --json\n";

inline constexpr std::string_view kFrequencyForms = calc_core::forms::kFrequency;
inline constexpr std::string_view kOutputForms = calc_core::forms::kOutput;
inline constexpr std::string_view kCapacitorForms = calc_core::forms::kCapacitance;
inline constexpr std::string_view kResistorForms = calc_core::forms::kResistance;
inline constexpr std::string_view kSeriesForms = calc_core::forms::kSeries;
inline constexpr std::string_view kToleranceForms = calc_core::forms::kTolerance;
inline constexpr std::string_view kSeparatorForms =
    "un seul caractère qui ne se lit pas comme une partie d'un nombre : ni chiffre, ni "
    "signe ou tiret, ni lettre, ni espace, ni guillemet, apostrophe ou soulignement, ni "
    "opérateur (/, ×, %…), ni caractère de contrôle, invisible, combinant ou de direction "
    "(« , », « . », « ٫ », « · »)";
inline constexpr std::string_view kOptions =
    "Options : --suggest, --json, --separator SEP, --lot [FICHIER], -h, --help, --version ; "
    "pour composants : --serie SERIE, --tolerance-r T, --tolerance-c T, "
    "--tolerance-ajustable T, --etalonnage R1 FREQ_MESUREE ; pour frequences : "
    "--tolerance-r T, --tolerance-c T.";
inline constexpr std::string_view kLineOptions =
    "Une ligne du lot n'accepte que --suggest, --serie SERIE, --tolerance-r T, "
    "--tolerance-c T, --tolerance-ajustable T, --etalonnage R1 FREQ_MESUREE et --.";
inline constexpr std::string_view kCommands =
    "Commandes : resistances FREQ SORTIE C1, frequences R1 C1, composants FREQ SORTIE C1.";

}  // namespace cli::texts
