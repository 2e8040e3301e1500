/*
 * Keeps the single Qt base translator installed in the application in step with the editor's
 * language module. A function-local static holds it, so each call first removes and frees the
 * previous one. A call that finds no module, no locale name or no file therefore leaves the
 * toolkit in English.
 */
#include "shell/ui/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "locale/language_module.h"
#include "locale/language_modules.h"
#include "locale/language_names.h"

namespace zl::ui {

bool InstallToolkitTranslations(const QString& folder) {
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (!CurrentLanguageModule()) return false;
  const std::string name = LocaleName(static_cast<std::uint16_t>(EditorLanguageCode()));
  if (name.empty()) return false;
  auto translator = std::make_unique<QTranslator>();
  const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // Looks for qtbase_<locale> in the folder using QTranslator's locale fallbacks. On failure the
  // unique_ptr frees the translator.
  if (!translator->load(QLocale(QString::fromStdString(name)), QStringLiteral("qtbase"), QStringLiteral("_"), from)) {
    return false;
  }
  installed = translator.release();
  QCoreApplication::installTranslator(installed);
  return true;
}

}  // namespace zl::ui
