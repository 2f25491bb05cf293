#include "AyudasVentana.h"

#include "Conexion.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace vk {

void SeleccionarTexto(QWidget* control)
{
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        caja->setSelection(0, int(caja->text().size()));
    } else if (auto* lista = qobject_cast<QComboBox*>(control)) {
        if (lista->lineEdit())
            lista->lineEdit()->setSelection(0, int(lista->lineEdit()->text().size()));
    } else if (auto* giro = qobject_cast<QAbstractSpinBox*>(control)) {
        giro->selectAll();
    } else if (auto* texto = qobject_cast<QTextEdit*>(control)) {
        texto->selectAll();
    }
}

int SoloNumeros(int codigoTecla)
{
    if ((codigoTecla >= '0' && codigoTecla <= '9') || codigoTecla == 8)
        return codigoTecla;
    return 0;
}

namespace {

class FiltroSoloNumeros : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString texto = tecla->text();
            // Tab moves on to the next box: it is no character of the box.
            if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Tab ||
                tecla->key() == Qt::Key_Backtab || texto.isEmpty())
                return false;
            for (const QChar c : texto)
                if (SoloNumeros(c.unicode()) == 0)
                    return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

void pintarFilas(QTableWidget* grid, int filaResaltada)
{
    for (int f = 0; f < grid->rowCount(); ++f)
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem* item = grid->item(f, c);
            if (!item) {
                item = new QTableWidgetItem();
                grid->setItem(f, c, item);
            }
            item->setBackground(f == filaResaltada ? kColorFilaResaltada : kColorFilaNormal);
        }
}

void resaltar(QTableWidget* grid)
{
    if (!grid)
        return;
    const QTableWidgetItem* actual = grid->currentItem();
    const int fila = grid->currentRow();
    if (!actual || actual->text().isEmpty() || fila < 0)
        return;
    pintarFilas(grid, fila);
}

}  // namespace

void instalarSoloNumeros(QLineEdit* caja)
{
    if (caja)
        caja->installEventFilter(new FiltroSoloNumeros(caja));
}

void ResaltarFilaGrid(QTableWidget* grid) { resaltar(grid); }
void ResaltarFilaGrid2(QTableWidget* grid) { resaltar(grid); }
void ResaltarFilaGrid3(QTableWidget* grid) { resaltar(grid); }

void LimpiarColoresGrid(QTableWidget* grid)
{
    if (grid)
        pintarFilas(grid, -1);
}

// ------------------------------------------------------------------ grid columns

namespace {

// Lives as a child of its grid; sizes the columns once the event loop is free
// after a change, so that a grid filled cell by cell is measured once.
class AjusteColumnas : public QObject {
public:
    explicit AjusteColumnas(QTableView* grid) : QObject(grid), grid_(grid)
    {
        setObjectName(QStringLiteral("AjusteColumnasGrid"));
        grid->viewport()->installEventFilter(this);
        seguirModelo();
        // However small its window is made, the grid keeps room for a few rows
        // below its header and above a horizontal scroll bar.
        const int alto = grid->horizontalHeader()->sizeHint().height() +
                         kFilasVisiblesGrid * grid->verticalHeader()->defaultSectionSize() +
                         grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2 * grid->frameWidth();
        grid->setMinimumHeight(std::max(grid->minimumHeight(), alto));
    }

    void fijar(const QList<int>& minimos, int elastica)
    {
        minimos_ = minimos;
        elastica_ = elastica;
        if (grid_->model() != modelo_)
            seguirModelo();
        ajustar();
    }

    void programar()
    {
        if (pendiente_)
            return;
        pendiente_ = true;
        QTimer::singleShot(0, this, [this] {
            pendiente_ = false;
            ajustar();
        });
    }

    void ajustar()
    {
        if (ajustando_ || !grid_)
            return;
        ajustando_ = true;
        QHeaderView* h = grid_->horizontalHeader();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(QHeaderView::Interactive);
        int total = 0;
        int ultima = -1;
        for (int visual = 0; visual < h->count(); ++visual) {
            const int c = h->logicalIndex(visual);
            if (h->isSectionHidden(c))
                continue;
            // The cells' widest text and the header's own text with its sort and margin room.
            const QAbstractItemView* vista = grid_;
            int ancho = std::max(vista->sizeHintForColumn(c), h->isHidden() ? 0 : h->sectionSizeHint(c));
            ancho = std::max(ancho, minimos_.value(c, 0));
            h->resizeSection(c, ancho);
            total += ancho;
            ultima = c;
        }
        const int elastica = elastica_ >= 0 && elastica_ < h->count() && !h->isSectionHidden(elastica_) ? elastica_
                                                                                                          : ultima;
        const int libre = grid_->viewport()->width() - total;
        if (elastica >= 0 && libre > 0)
            h->resizeSection(elastica, h->sectionSize(elastica) + libre);
        ajustando_ = false;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (grid_ && objeto == grid_->viewport() && evento->type() == QEvent::Resize)
            ajustar();
        return false;
    }

private:
    void seguirModelo()
    {
        if (modelo_)
            disconnect(modelo_, nullptr, this, nullptr);
        modelo_ = grid_->model();
        if (!modelo_)
            return;
        for (auto senal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                           &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
            connect(modelo_, senal, this, &AjusteColumnas::programar);
        connect(modelo_, &QAbstractItemModel::dataChanged, this, &AjusteColumnas::programar);
        connect(modelo_, &QAbstractItemModel::headerDataChanged, this, &AjusteColumnas::programar);
        connect(modelo_, &QAbstractItemModel::modelReset, this, &AjusteColumnas::programar);
        connect(modelo_, &QAbstractItemModel::layoutChanged, this, &AjusteColumnas::programar);
    }

    QPointer<QTableView> grid_;
    QPointer<QAbstractItemModel> modelo_;
    QList<int> minimos_;
    int elastica_ = -1;
    bool pendiente_ = false;
    bool ajustando_ = false;
};

}  // namespace

void AjustarColumnasGrid(QTableView* grid, const QList<int>& anchosMinimos, int columnaElastica)
{
    if (!grid)
        return;
    QObject* hijo = grid->findChild<QObject*>(QStringLiteral("AjusteColumnasGrid"), Qt::FindDirectChildrenOnly);
    auto* ajuste = hijo ? static_cast<AjusteColumnas*>(hijo) : new AjusteColumnas(grid);
    ajuste->fijar(anchosMinimos, columnaElastica);
}

FalloFecha ComprobarCajasFecha(const QString& dia, const QString& mes, const QString& ano, const QDate& hoy)
{
    auto numero = [](const QString& t, int& n) {
        const QString s = t.trimmed();
        bool ok = !s.isEmpty();
        for (const QChar c : s)
            ok = ok && c.isDigit();
        n = ok ? s.toInt() : 0;
        return ok;
    };
    int d = 0, m = 0, a = 0;
    if (!numero(dia, d) || d < 1 || d > 31)
        return FalloFecha::Dia;
    if (!numero(mes, m) || m < 1 || m > 12)
        return FalloFecha::Mes;
    if (!numero(ano, a) || ano.trimmed().size() != 4)
        return FalloFecha::Ano;
    const QDate fecha(a, m, d);
    if (fecha.isValid() && fecha > hoy)
        return FalloFecha::Futura;
    return FalloFecha::Ninguno;
}

bool ValidarCajasFecha(const QString& dia, const QString& mes, const QString& ano, const TextosFecha& textos,
                       const QDate& hoy)
{
    QString texto;
    switch (ComprobarCajasFecha(dia, mes, ano, hoy)) {
    case FalloFecha::Ninguno: return true;
    case FalloFecha::Dia: texto = textos.dia; break;
    case FalloFecha::Mes: texto = textos.mes; break;
    case FalloFecha::Ano: texto = textos.ano; break;
    case FalloFecha::Futura: texto = textos.futura; break;
    }
    if (!texto.isEmpty())
        MsgBox(texto, Icono::Critico);
    return false;
}

bool elegirCodigo(QComboBox* lista, const QString& codigo)
{
    if (!lista)
        return false;
    const int i = lista->findData(codigo);
    lista->setCurrentIndex(i);
    return i >= 0;
}

bool PredeterminarIPSUsuario(QComboBox* paises, QComboBox* deptos, QComboBox* mpios, QComboBox* ips,
                             const QString& codPais, const QString& codDepto, const QString& codMpio,
                             const QString& codIPS)
{
    if (codIPS.trimmed().isEmpty())
        return true;
    bool ok = true;
    const auto fila = gConexion.primeraFila(QStringLiteral("SELECT strCodPrestador FROM tblPrestador "
                                                           "WHERE strCodPrestador = ?"),
                                            {codIPS}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModBaseDatos(PredeterminarIPSUsuario)"));
        return false;
    }
    if (!fila)
        return true;
    auto fijar = [](QComboBox* lista, const QString& codigo) {
        if (!lista)
            return;
        elegirCodigo(lista, codigo);
        lista->setEnabled(false);
    };
    if (!CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                     paises))
        return false;
    fijar(paises, codPais);
    if (!CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codPais}},
                          QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), deptos))
        return false;
    fijar(deptos, codDepto);
    if (!CargarComboWHERE(QStringLiteral("tblMpios"),
                          {{QStringLiteral("strCodPais"), codPais}, {QStringLiteral("strCodDepto"), codDepto}},
                          QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), mpios))
        return false;
    fijar(mpios, codMpio);
    if (!CargarPrestadoras(codPais, codDepto, codMpio, ips))
        return false;
    fijar(ips, codIPS);
    return true;
}

}  // namespace vk
