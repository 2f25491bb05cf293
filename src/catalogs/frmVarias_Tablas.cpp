/*
 * Builds the code/name window on top of VentanaCodigoNombre and adds two optional parts: a zone
 * choice, present when the descriptor names a third column, and a map button, present for
 * tblPaises. The base class receives the widgets through iniciar, and the overridden hooks supply
 * the extra column, its value, its display, its clearing and its check. The map is opened by a
 * function held in one static shared by all windows of this class.
 */
#include "frmVarias_Tablas.h"

#include "Globales.h"
#include "Mensajes.h"
#include "Rutas.h"
#include "ui_frmVarias_Tablas.h"

#include <QImage>

namespace vk {

namespace {
// A function-local static is built on first use, so a registration made early in start-up still
// finds it constructed. It stays empty until establecerAbridorMapaPais is called.
frmVarias_Tablas::AbridorMapaPais& abridorMapa()
{
    static frmVarias_Tablas::AbridorMapaPais abridor;
    return abridor;
}
}  // namespace

frmVarias_Tablas::frmVarias_Tablas(const DescriptorTabla& d, QWidget* padre) : frmVarias_Tablas(d, padre, true) {}

// While this constructor runs, virtual calls do not reach a further derived class. Such a class
// passes false and calls iniciarVentana from its own constructor.
frmVarias_Tablas::frmVarias_Tablas(const DescriptorTabla& d, QWidget* padre, bool iniciarAhora)
    : VentanaCodigoNombre(d, padre), ui(std::make_unique<Ui::frmVarias_Tablas>())
{
    ui->setupUi(this);
    if (iniciarAhora)
        iniciarVentana();
}

frmVarias_Tablas::~frmVarias_Tablas() = default;

void frmVarias_Tablas::iniciarVentana()
{
    ui->fraZona->setVisible(conZona());
    ui->cmdMapa->setVisible(d_.tabla.compare(QStringLiteral("tblPaises"), Qt::CaseInsensitive) == 0);
    connect(ui->cmdMapa, &QPushButton::clicked, this, &frmVarias_Tablas::cmdMapa_Click);
    iniciar({ui->grdTablas, ui->txtCod, ui->txtNom, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdCerrar});
}

void frmVarias_Tablas::establecerAbridorMapaPais(AbridorMapaPais abridor)
{
    abridorMapa() = std::move(abridor);
}

QString frmVarias_Tablas::imagenMapaPaises()
{
    return unirRuta(unirRuta(carpetaRecursos(), QStringLiteral("Mapas")), QStringLiteral("1.jpg"));
}

QStringList frmVarias_Tablas::columnasExtra() const
{
    return conZona() ? QStringList{d_.campo3} : QStringList{};
}

QVariantList frmVarias_Tablas::valoresExtra() const
{
    if (!conZona())
        return {};
    // The order must match columnasExtra: one column, one value. With neither button checked the
    // value is a null string, which validarGrabar refuses for a save.
    return {ui->optUrbana->isChecked() ? QStringLiteral("U") : ui->optRural->isChecked() ? QStringLiteral("R") : QString()};
}

void frmVarias_Tablas::mostrarExtra(const Fila& f)
{
    if (conZona())
        fijarZona(f.texto(d_.campo3));
}

void frmVarias_Tablas::fijarZona(const QString& zona)
{
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted first. Otherwise fijarZona with an empty zone would leave the previous
    // vaccine-independent choice standing.
    ui->optUrbana->setAutoExclusive(false);
    ui->optRural->setAutoExclusive(false);
    ui->optUrbana->setChecked(zona == QLatin1String("U"));
    ui->optRural->setChecked(zona == QLatin1String("R"));
    ui->optUrbana->setAutoExclusive(true);
    ui->optRural->setAutoExclusive(true);
}

void frmVarias_Tablas::limpiarExtra()
{
    if (conZona())
        fijarZona(QString());
}

bool frmVarias_Tablas::validarGrabar(const QString&, const QString&, const std::optional<Fila>&)
{
    if (conZona() && !ui->optUrbana->isChecked() && !ui->optRural->isChecked()) {
        MsgBox(QStringLiteral("Debe seleccionar la zona"), Icono::Critico);
        ui->optUrbana->setFocus();
        return false;
    }
    return true;
}

void frmVarias_Tablas::cmdMapa_Click()
{
    const QString imagen = imagenMapaPaises();
    // The picture is really decoded here, so a missing file and an unreadable one give the same
    // message.
    if (QImage(imagen).isNull()) {
        MsgBox(QStringLiteral(" Este Pais no tiene Mapa asociado"), Icono::Critico);
        return;
    }
    gMapaFormOrigen = QStringLiteral("frmPaises");
    if (abridorMapa())
        abridorMapa()(this, imagen, ui->txtCod->text().trimmed(), ui->txtNom->text().trimmed());
}

}  // namespace vk
