#pragma once
// Message boxes and file choices, modal to the main window.
#include <QPointer>
#include <QWidget>

#include "core/lang/language_table.h"
#include "core/platform/dialogs.h"

namespace tavu::app {

class QtDialogs final : public platform::Dialogs {
 public:
  // The window the dialogs belong to; until it exists they stand alone.
  void setWindow(QWidget* window) { window_ = window; }
  // The tool's texts: a question's answers follow the window's language.
  void setTexts(const LanguageTable* texts) { texts_ = texts; }

  void showMessage(const std::string& text, platform::Severity severity) override;
  bool ask(const std::string& text) override;
  std::optional<std::string> chooseFileToOpen(const std::string& filter) override;
  std::optional<std::string> chooseFileToSave(const std::string& filter) override;

 private:
  QPointer<QWidget> window_;
  const LanguageTable* texts_ = nullptr;
};

}  // namespace tavu::app
