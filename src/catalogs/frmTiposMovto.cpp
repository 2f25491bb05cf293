/*
 * Maintains the movement types, adding to the base code and name window three lists and a check
 * box: the effect on the lot balance, the concept, the effect on that concept and whether the type
 * is shown. The lists display words but store one-letter codes, and small helpers translate in
 * both directions for the boxes and the grid. Types in a fixed table belong to the system, so the
 * validation methods refuse to delete them or to save them with other effects or concept.
 */
#include "frmTiposMovto.h"

#include "Mensajes.h"
#include "ui_frmTiposMovto.h"

#include <QSignalBlocker>

namespace vk {

namespace {

const frmTiposMovto::TipoReservado kReservados[] = {
    {"00", "R", "A", "S"},  // application of a dose
    {"94", "S", "A", "R"},  // return of the unit of a deleted dose
    {"81", "S", "E", "S"},  // consolidated balances of the kardex purge
    {"82", "R", "A", "S"},
    {"83", "R", "D", "S"},
    {"84", "R", "P", "S"},
};

// Ends with nothing chosen: a combo box selects its first item by itself when it is filled, and
// that would pass validarGrabar as if the user had picked it.
void llenar(QComboBox* lista, const QList<QPair<QString, QString>>& opciones)
{
    const QSignalBlocker b(lista);
    lista->clear();
    for (const auto& [texto, codigo] : opciones)
        lista->addItem(texto, codigo);
    lista->setCurrentIndex(-1);
}

QString codigoElegido(const QComboBox* lista)
{
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

// A code that is not in the list gives index -1 and leaves the list blank, so validarGrabar asks
// for a choice before the row can be saved again.
void elegir(QComboBox* lista, const QString& codigo)
{
    lista->setCurrentIndex(lista->findData(codigo));
}

// An unknown code is shown as it is stored, so the grid does not hide it behind an empty cell.
QString textoDe(const QComboBox* lista, const QString& codigo)
{
    const int i = lista->findData(codigo);
    return i < 0 ? codigo : lista->itemText(i);
}

// valoresExtra, titulosExtra and the cases of textoExtra follow this same order; a column added or
// moved here must be changed in all of them.
const QStringList kColumnas{QStringLiteral("strFormaOperacion"), QStringLiteral("strConcepto"),
                            QStringLiteral("strOperaConcepto"), QStringLiteral("logMostrar")};

}  // namespace

DescriptorTabla frmTiposMovto::descriptorTiposMovto()
{
    return codigoNombre({"tblTiposMovto", "strcodTipoMov", "strNomTipoMov", 2, 50, 900, 5000, "Tipos de movimiento",
                         "rptiposmovto.rpt"});
}

// Compares the whole code, so "0" does not match "00". The pointer refers to the static table and
// must not be deleted; null means an ordinary type.
const frmTiposMovto::TipoReservado* frmTiposMovto::tipoReservado(const QString& codigo)
{
    for (const TipoReservado& t : kReservados)
        if (codigo == QLatin1String(t.codigo))
            return &t;
    return nullptr;
}

frmTiposMovto::frmTiposMovto(QWidget* padre)
    : VentanaCodigoNombre(descriptorTiposMovto(), padre), ui(std::make_unique<Ui::frmTiposMovto>())
{
    ui->setupUi(this);
    const QList<QPair<QString, QString>> sentido{{QStringLiteral("SUMA"), QStringLiteral("S")},
                                                 {QStringLiteral("RESTA"), QStringLiteral("R")}};
    llenar(ui->cmbFormaOperacion, sentido);
    llenar(ui->cmbConcepto, {{QStringLiteral("ENTRADAS"), QStringLiteral("E")},
                             {QStringLiteral("APLICACIONES"), QStringLiteral("A")},
                             {QStringLiteral("DISTRIBUCIONES"), QStringLiteral("D")},
                             {QStringLiteral("PÉRDIDAS"), QStringLiteral("P")}});
    llenar(ui->cmbOperaConcepto, sentido);
    // The lists are filled before this call because textoExtra takes the grid's words from them.
    iniciar({ui->grdTiposMovto, ui->txtCodTipoMov, ui->txtNomTipoMov, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
             ui->cmdCerrar});
}

frmTiposMovto::~frmTiposMovto() = default;

QStringList frmTiposMovto::columnasExtra() const
{
    return kColumnas;
}

QVariantList frmTiposMovto::valoresExtra() const
{
    return {codigoElegido(ui->cmbFormaOperacion), codigoElegido(ui->cmbConcepto),
            codigoElegido(ui->cmbOperaConcepto), ui->chkMostrar->isChecked()};
}

void frmTiposMovto::mostrarExtra(const Fila& f)
{
    elegir(ui->cmbFormaOperacion, f.texto(u"strFormaOperacion"));
    elegir(ui->cmbConcepto, f.texto(u"strConcepto"));
    elegir(ui->cmbOperaConcepto, f.texto(u"strOperaConcepto"));
    ui->chkMostrar->setChecked(f.logico(u"logMostrar"));
}

void frmTiposMovto::limpiarExtra()
{
    ui->cmbFormaOperacion->setCurrentIndex(-1);
    ui->cmbConcepto->setCurrentIndex(-1);
    ui->cmbOperaConcepto->setCurrentIndex(-1);
    ui->chkMostrar->setChecked(false);
}

QStringList frmTiposMovto::titulosExtra() const
{
    return {QStringLiteral("Saldo del lote"), QStringLiteral("Concepto"), QStringLiteral("Efecto en el concepto"),
            QStringLiteral("Kárdex")};
}

QList<int> frmTiposMovto::anchosGrid() const
{
    // Six widths in twips: code and name, as in the descriptor, then the four extra columns.
    return {twipsAPixeles(900), twipsAPixeles(5000), twipsAPixeles(1400), twipsAPixeles(1800), twipsAPixeles(1800),
            twipsAPixeles(900)};
}

QString frmTiposMovto::textoExtra(int columna, const Fila& f) const
{
    switch (columna) {
    case 0: return textoDe(ui->cmbFormaOperacion, f.texto(u"strFormaOperacion"));
    case 1: return textoDe(ui->cmbConcepto, f.texto(u"strConcepto"));
    case 2: return textoDe(ui->cmbOperaConcepto, f.texto(u"strOperaConcepto"));
    default: return f.logico(u"logMostrar") ? QStringLiteral("SI") : QStringLiteral("NO");
    }
}

bool frmTiposMovto::validarGrabar(const QString& codigo, const QString&, const std::optional<Fila>&)
{
    const std::pair<QComboBox*, const char*> listas[] = {
        {ui->cmbFormaOperacion, "Debe seleccionar si el movimiento suma o resta al saldo del lote"},
        {ui->cmbConcepto, "Debe seleccionar el concepto del resumen"},
        {ui->cmbOperaConcepto, "Debe seleccionar si el movimiento suma o resta al concepto"}};
    for (const auto& [lista, mensaje] : listas) {
        if (lista->currentIndex() < 0) {
            MsgBox(QString::fromUtf8(mensaje), Icono::Critico);
            lista->setFocus();
            return false;
        }
    }
    // A reserved code must keep its three letters, whether the row is new or existing: 00 passes
    // only with RESTA, APLICACIONES and SUMA. The name and the check box are not compared, so they
    // may change.
    if (const TipoReservado* t = tipoReservado(codigo)) {
        if (codigoElegido(ui->cmbFormaOperacion) != QLatin1String(t->formaOperacion) ||
            codigoElegido(ui->cmbConcepto) != QLatin1String(t->concepto) ||
            codigoElegido(ui->cmbOperaConcepto) != QLatin1String(t->operaConcepto)) {
            MsgBox(QStringLiteral("El tipo de movimiento %1 es propio del sistema: no se pueden cambiar su efecto en "
                                  "el saldo ni su concepto")
                       .arg(codigo),
                   Icono::Critico);
            return false;
        }
    }
    return true;
}

bool frmTiposMovto::validarEliminar(const QString& codigo)
{
    // Ordinary types pass here without a message; only the reserved codes are refused.
    if (!tipoReservado(codigo))
        return true;
    MsgBox(QStringLiteral("El tipo de movimiento %1 es propio del sistema y no se puede eliminar").arg(codigo),
           Icono::Critico);
    return false;
}

}  // namespace vk
