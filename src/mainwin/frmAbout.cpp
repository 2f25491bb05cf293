/*
 * Fills one form with version, engine, institution and place for two windows. Both ways of
 * building it meet in the constructor that takes creditos: with false it wires the two buttons,
 * with true it hides them and stops. frmAbout2 takes the second way and starts its timer when it
 * is shown. The texts are copied from the globals during construction, so an open window keeps
 * them when the globals are cleared.
 */
#include "frmAbout.h"

#include "ui_frmAbout.h"

#include "Globales.h"
#include "Presentacion.h"
#include "Version.h"
#include "frmRegistro.h"

#include <QPainter>
#include <QPixmap>

namespace vk {

namespace {

// The program's emblem: a drop over a shield, in the programme's colours.
QPixmap logo()
{
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0, 90, 160));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(6, 6, 52, 52), 10, 10);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(22, 24, 20, 24));
    // The triangle ends at y 32, inside the ellipse that starts at y 24, so the two white shapes
    // join into one drop.
    g.drawPolygon(QPolygonF({QPointF(32, 12), QPointF(23, 32), QPointF(41, 32)}));
    return p;
}

}  // namespace

frmAbout::frmAbout(QWidget* padre) : frmAbout(padre, false) {}

frmAbout::frmAbout(QWidget* padre, bool creditos) : QDialog(padre), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    ui->picLogo->setPixmap(logo());
    ui->lblVersion->setText(QStringLiteral("Versión ") + versionPrograma());
    ui->lblfecha->setText(QStringLiteral("Ejecutable: ") + QLatin1String(kFechaVersion));
    if (gMotorBD == QLatin1String("A"))
        ui->lblMotor->setText(QStringLiteral("Motor: SQLite"));
    else if (gMotorBD == QLatin1String("S"))
        ui->lblMotor->setText(QStringLiteral("Motor: PostgreSQL"));
    ui->txtInstitucion->setText(gInstitucion);
    ui->txtDptoMpio->setText(gNomDepto + QLatin1Char('-') + gNomMpio);
    // A missing date is not shown as an empty one.
    ui->lbl_FechaBD->setText(gFechaBD);
    ui->lbl_FechaBD->setVisible(!gFechaBD.isEmpty());

    if (creditos) {
        ui->cmdVerRegistro->hide();
        ui->cmdOK->hide();
        return;
    }
    // For other profiles the button stays in view, greyed.
    ui->cmdVerRegistro->setEnabled(gCodPerfil == QLatin1String("01") || gSuperUsuario);
    connect(ui->cmdVerRegistro, &QPushButton::clicked, this, &frmAbout::cmdVerRegistro_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

frmAbout::~frmAbout() = default;

void frmAbout::cmdVerRegistro_Click()
{
    // Emptied before frmRegistro is built, so its constructor already finds no menu option.
    gOpcionMenu.clear();
    frmRegistro registro(this);
    presentarModal(registro);
}

void frmAbout::cmdOK_Click()
{
    accept();
}

frmAbout2::frmAbout2(QWidget* padre) : frmAbout(padre, true)
{
    setObjectName(QStringLiteral("frmAbout2"));
    timer_.setInterval(1000);
    // One shot, started by showEvent(): the second counts from the moment the window shows, not
    // from its construction.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &frmAbout2::Timer1_Timer);
}

void frmAbout2::showEvent(QShowEvent* evento)
{
    frmAbout::showEvent(evento);
    timer_.start();
}

void frmAbout2::Timer1_Timer()
{
    gInstitucion.clear();
    accept();
}

}  // namespace vk
