#pragma once
// "Depurar información": the one window through which every purge is started.
// It arranges itself for the kind the menu chose (gTipoDepuracion), lets the user
// choose the place, insurance, sector, supply, lot and period, checks them at
// "&Continuar" and runs the purge, staying open with its choices afterwards.
#include "Depuracion.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace Ui {
class frmDepurarInfo;
}

namespace vk {

// Runs one purge as the window does: its question, then each step of the engine,
// showing what it hands back and asking where each backup goes (the dialogs
// parented to `padre`), the backups' count on `barra` when given, with the wait
// cursor while a unit runs. Returns true when rows were purged.
bool DepurarInformacion(const SolicitudDepuracion& s, QWidget* padre = nullptr, QProgressBar* barra = nullptr);

class frmDepurarInfo : public QDialog {
    Q_OBJECT

public:
    explicit frmDepurarInfo(QWidget* padre = nullptr);
    ~frmDepurarInfo() override;

    // What the window's lists and boxes hold now, each code taken from its list's
    // current entry.
    SolicitudDepuracion solicitud() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void disponer();
    void cmbPaises_Elegido();
    void cmbDeptos_Elegido();
    void cmbMpios_Elegido();
    void cmbIps_Elegido();
    void cmbRegimen_Elegido();
    void optSector_Click(int indice);
    void cmbInsumo_Elegido();
    void optTipoResumen_Click(int indice);
    // The check of a period box when it is left (only when it holds text); false
    // when it refused, the focus back in the box.
    bool caja_LostFocus(QLineEdit* caja);
    void cmdContinuar_Click();
    // How many passive persons and doses the purge will take, and the backup folder;
    // "&Continuar" is offered only while there is someone to purge. A count that
    // failed is reported as `donde` and the text says that nothing was counted, with
    // "&Continuar" left to count again.
    enum class CuentaPasivos { Nadie, Hay, Fallida };
    CuentaPasivos describirPasivos(const QString& donde);

    QString sectorElegido() const;
    bool esIncumplidas() const;

    std::unique_ptr<Ui::frmDepurarInfo> ui;
    int mTipo = 0;
    QLabel* lblPasivos_ = nullptr;
};

}  // namespace vk
