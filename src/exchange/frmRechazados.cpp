/*
 * Shows one user's rejected import lines in a grid and prints them as a report. The constructor
 * builds the window and Form_Load fills the grid once from tbl_ErroresImportacion, so a later
 * import needs a new window. The context passed in does not filter the rows; it only supplies the
 * file, table and period texts of the printed heading. presentarRechazados decides how the window
 * is displayed, through a replaceable function.
 */
#include "frmRechazados.h"

#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ui_frmRechazados.h"

#include <QTableWidget>

namespace vk {

namespace {

// The function-local static is created on first use, so a presenter can be installed at any
// moment, even before other globals exist.
std::function<void(QDialog&)>& presentador()
{
    static std::function<void(QDialog&)> p;
    return p;
}

// Accepts the permanent table name and its staging twin: for "tblUsuarios", both "tblUsuarios" and
// "tblUsuarios_import" match. The comparison is case-sensitive.
bool es(const QString& t, const char* nombre)
{
    return t == QLatin1String(nombre) || t == QLatin1String(nombre) + QStringLiteral("_import");
}

}  // namespace

void establecerPresentadorRechazados(std::function<void(QDialog&)> p)
{
    presentador() = std::move(p);
}

void presentarRechazados(QDialog& ventana)
{
    if (presentador())
        presentador()(ventana);
    else
        ventana.exec();
}

frmRechazados::frmRechazados(const ContextoRechazados& contexto, QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmRechazados>()), contexto_(contexto)
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmRechazados::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmRechazados::cmdCerrar_Click);
    prepararGrid(ui->grdRechazados, {{QStringLiteral("Registro"), 5500},
                                     {QStringLiteral("MotivoRechazo"), 3500},
                                     {QStringLiteral("FechaImportacion"), 1200}});
    ui->grdRechazados->setMinimumWidth(900);
    ui->grdRechazados->setMinimumHeight(320);
    Form_Load();
}

frmRechazados::~frmRechazados() = default;

void frmRechazados::Form_Load()
{
    // The rejected lines are the user's: another workstation's run is not listed here.
    // They come in the file's order, whichever check refused them.
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strRegistro AS Registro, strMotivoRechazo AS MotivoRechazo, "
                       "strFechaImportacion AS FechaImportacion FROM tbl_ErroresImportacion WHERE strGUI = ? "
                       "ORDER BY lngLinea LIMIT 200"),
        {gUsuario}, &ok);
    gSQL.clear();
    // A failed query leaves the window open with headers and no rows.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRechazados(Form_Load)"));
        return;
    }
    QTableWidget* g = ui->grdRechazados;
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 3; ++c)
            ponerCelda(g, i, c, filas[i].texto(c));
}

void frmRechazados::cmdImprimir_Click()
{
    prepararInforme(crpInforme_, QStringLiteral("rpRechazados.rpt"));
    crpInforme_.fijarFormula(1, QStringLiteral("INSTITUCION = '") + gInstitucion + QLatin1Char('\''));
    crpInforme_.fijarFormula(2, QStringLiteral("ARCHIVO = 'ARCHIVO:  ") + contexto_.archivo + QLatin1Char('\''));
    const QString& t = contexto_.tabla;
    // The title stays empty for a table not listed here, and then neither the table formula nor
    // the period formula is set.
    QString titulo;
    if (es(t, "tblUsuarios"))
        titulo = QStringLiteral("USUARIOS");
    else if (es(t, "tblResumenVacXVac"))
        titulo = QStringLiteral("RESUMEN MENSUAL DOSIS APLICADAS");
    else if (es(t, "tblResumen_MoviXBiol"))
        titulo = QStringLiteral("RESUMEN MENSUAL MOVIMIENTO DE BIOLOGICOS");
    else if (es(t, "tblResumen_MoviXJer"))
        titulo = QStringLiteral("RESUMEN MENSUAL MOVIMIENTO DE JERINGAS");
    if (!titulo.isEmpty())
        crpInforme_.fijarFormula(3, QStringLiteral("TABLA = '") + titulo + QLatin1Char('\''));
    // Persons are not a monthly summary, so their heading carries no year and month. For a summary
    // with ano 2024 and mes 03 the text ends in 2024/03.
    if (!titulo.isEmpty() && !es(t, "tblUsuarios"))
        crpInforme_.fijarFormula(4, QStringLiteral("AÑO_MES = 'AÑO/MES:  ") + contexto_.ano + QLatin1Char('/') +
                                        contexto_.mes + QLatin1Char('\''));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        MsgBox(QStringLiteral("Informe no disponible"), Icono::Informacion);
}

void frmRechazados::cmdCerrar_Click()
{
    close();
}

}  // namespace vk
