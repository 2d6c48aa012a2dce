#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace rudoridavu {

// The product, its version and codes, and the maker's address; the texts are
// fixed and do not follow the language.
class TFAbout : public QDialog {
  Q_OBJECT

 public:
  // Opens a web address; the default hands it to the desktop's browser.
  using LinkOpener = std::function<void(const QString& url)>;

  explicit TFAbout(QWidget* parent = nullptr, LinkOpener openLink = {});

  // Tests put a recorder here so that no browser is started.
  void SetLinkOpener(LinkOpener openLink);

  // The maker's home page, shown from the picture and the address label.
  void OpenHomePage();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LinkOpener openLink_;
  QLabel* Image2;
  QPushButton* Btn_OK;
  QLabel* L_Software;
  QLabel* L_SW_Desc;
  QLabel* L_Code_Caption;
  QLabel* L_Code;
  QLabel* L_Version_Caption;
  QLabel* L_Version;
  QLabel* L_Doc_Caption;
  QLabel* L_Doc_Code;
  QLabel* L_WebAddress;
};

}  // namespace rudoridavu
