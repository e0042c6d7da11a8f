/*
 * Makes French the default locale and installs Qt's French qtbase translator, with the application
 * as its parent. If that file does not load, the translator is deleted and nothing is installed.
 */
#include "platform/qt/traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tovik {

void ParlerFrançais(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QLocale(QLocale::French), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
}

} // namespace tovik
