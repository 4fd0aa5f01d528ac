/*
 * Maps a help keyword to the name of an HTML page and looks for that page on disk, language by
 * language. FindHelpFile checks the language code, gets the page from HelpPageFor, then tries the
 * folders in turn until one holds the file. The page name comes from a fixed table and the
 * language must match a pattern, so neither keyword nor language can bring a "/" of its own into
 * the path.
 */
#include "services/HelpPages.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

QString HelpPageFor(const QString& keyword)
{
    // Built at the first call and kept. Keys must be in lower case, since the keyword is lowered
    // before the lookup: an entry "BgMode" would never be found. A page has the same file name in
    // each language folder.
    static const QHash<QString, QString> pages{
        {QStringLiteral("demarragerapide"), QStringLiteral("demarrage-rapide.html")},
        {QStringLiteral("list"), QStringLiteral("fenetre-principale.html")},
        {QStringLiteral("edit"), QStringLiteral("principale-saisie.html")},
        {QStringLiteral("tabchoose"), QStringLiteral("principale-onglets.html")},
        {QStringLiteral("todo"), QStringLiteral("principale-a-faire.html")},
        {QStringLiteral("done"), QStringLiteral("principale-terminees.html")},
        {QStringLiteral("screentab"), QStringLiteral("onglet-ecran.html")},
        {QStringLiteral("parameters"), QStringLiteral("fenetre-parametres.html")},
        {QStringLiteral("position"), QStringLiteral("parametres-position.html")},
        {QStringLiteral("language"), QStringLiteral("parametres-langue.html")},
        {QStringLiteral("wincolor"), QStringLiteral("parametres-couleur-fenetre.html")},
        {QStringLiteral("display"), QStringLiteral("parametres-affichage.html")},
        {QStringLiteral("startup"), QStringLiteral("parametres-demarrage.html")},
        {QStringLiteral("updates"), QStringLiteral("parametres-mises-a-jour.html")},
        {QStringLiteral("sortby"), QStringLiteral("parametres-tri.html")},
        {QStringLiteral("overdue"), QStringLiteral("parametres-retard.html")},
        {QStringLiteral("overdueblink"), QStringLiteral("parametres-retard-clignotement.html")},
        {QStringLiteral("overduesound"), QStringLiteral("parametres-retard-son.html")},
        {QStringLiteral("background"), QStringLiteral("parametres-fond.html")},
        {QStringLiteral("bgmode"), QStringLiteral("parametres-fond-type.html")},
        {QStringLiteral("bgpattern"), QStringLiteral("parametres-fond-motif.html")},
        {QStringLiteral("bgimage"), QStringLiteral("parametres-fond-image.html")},
        {QStringLiteral("bglayout"), QStringLiteral("parametres-fond-disposition.html")},
        {QStringLiteral("blinkreminder"), QStringLiteral("parametres-rappel.html")},
        {QStringLiteral("blinkcolor"), QStringLiteral("parametres-rappel-couleur.html")},
        {QStringLiteral("blinkenabled"), QStringLiteral("parametres-rappel-actif.html")},
        {QStringLiteral("info"), QStringLiteral("parametres-informations.html")},
        {QStringLiteral("moresettings"), QStringLiteral("parametres-plus.html")},
        {QStringLiteral("sync"), QStringLiteral("synchronisation.html")},
        {QStringLiteral("shortcuts"), QStringLiteral("raccourcis.html")},
        {QStringLiteral("itemdetail"), QStringLiteral("fenetre-detail.html")},
        {QStringLiteral("itemtext"), QStringLiteral("detail-texte.html")},
        {QStringLiteral("itemnote"), QStringLiteral("detail-note.html")},
        {QStringLiteral("itempriority"), QStringLiteral("detail-priorite.html")},
        {QStringLiteral("itemstatus"), QStringLiteral("detail-statut.html")},
        {QStringLiteral("itemdue"), QStringLiteral("detail-echeance.html")},
    };
    QString key = keyword;
    // Only A to Z change: "BgMode" becomes "bgmode" and finds parametres-fond-type.html, while an
    // accented capital stays as it is.
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = c.toLower();
    }
    return pages.value(key, QStringLiteral("bienvenue.html"));
}

THelpFile FindHelpFile(const QString& helpRoot, const QString& language, const QString& keyword)
{
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QString lang = language.toLower();
    // "pt-BR" has become "pt-br" and passes, so language folders need lower-case names where the
    // file system tells case apart. "../x" fails on its dots and slash, and "en" takes its place.
    if (lang.isEmpty() || !plainCode.match(lang).hasMatch())
        lang = QStringLiteral("en");
    const QString page = HelpPageFor(keyword);
    QString path;
    // "de" is tried as de, en, fr. For "en" or a refused code the English folder is merely looked
    // at twice.
    for (const QString& folder : {lang, QStringLiteral("en"), QStringLiteral("fr")}) {
        path = helpRoot + folder + QLatin1Char('/') + page;
        // A folder that bears the page's name does not count as found.
        if (QFileInfo(path).isFile())
            return {path, true};
    }
    // Whatever the language asked for, path now holds the "fr" candidate, the last one tried.
    return {path, false};
}
