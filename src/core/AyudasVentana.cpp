#include "AyudasVentana.h"

#include "Conexion.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "TrabajoLargo.h"
#include "VigiaDestruccion.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QScreen>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QVarLengthArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <optional>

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
// after a change, so that a grid filled cell by cell is measured once. It outlives
// the grid's own destructors (its viewport and header, children of the grid too, send
// their last events as they go, and the model tells of its last rows): from the
// moment the grid, or its window, begins to be destroyed it touches the grid no more.
class AjusteColumnas : public QObject {
public:
    explicit AjusteColumnas(QTableView* grid) : QObject(grid), vigia_(grid), grid_(grid)
    {
        setObjectName(QStringLiteral("AjusteColumnasGrid"));
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->installEventFilter(this);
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
        if (pendiente_ || vigia_.enDestruccion())
            return;
        pendiente_ = true;
        enLaSiguienteVuelta(this, [this] {
            pendiente_ = false;
            ajustar();
        });
    }

    void ajustar()
    {
        if (ajustando_ || vigia_.enDestruccion() || !grid_)
            return;
        ajustando_ = true;
        QHeaderView* h = grid_->horizontalHeader();
        if (h->stretchLastSection())
            h->setStretchLastSection(false);
        bool interactivas = true;
        for (int c = 0; interactivas && c < h->count(); ++c)
            interactivas = h->sectionResizeMode(c) == QHeaderView::Interactive;
        if (!interactivas)
            h->setSectionResizeMode(QHeaderView::Interactive);
        // Each section is given its final width once, and only when it changes: every
        // resize makes the header measure its titles again for the table's geometry.
        // The header works its least section out from its style and font each time it is asked.
        const int menor = h->minimumSectionSize();
        const int mayor = std::max(menor, h->maximumSectionSize());
        const auto acotado = [menor, mayor](int ancho) { return std::clamp(ancho, menor, mayor); };
        celdasListas_ = false;
        QVarLengthArray<std::pair<int, int>, 16> anchos;
        int total = 0;
        int ultima = -1;
        for (int visual = 0; visual < h->count(); ++visual) {
            const int c = h->logicalIndex(visual);
            if (h->isSectionHidden(c))
                continue;
            // The cells' widest text and the header's own text with its sort and margin room.
            int ancho = std::max(anchoCeldas(c), h->isHidden() ? 0 : anchoTitulo(h, c));
            ancho = std::max(ancho, minimos_.value(c, 0));
            anchos.append({c, acotado(ancho)});
            total += ancho;
            ultima = c;
        }
        const int elastica = elastica_ >= 0 && elastica_ < h->count() && !h->isSectionHidden(elastica_) ? elastica_
                                                                                                          : ultima;
        const int libre = grid_->viewport()->width() - total;
        for (auto& [c, ancho] : anchos) {
            if (c == elastica && libre > 0)
                ancho = acotado(ancho + libre);
            if (h->sectionSize(c) != ancho)
                h->resizeSection(c, ancho);
        }
        ajustando_ = false;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (!vigia_.puedeAtender(evento))
            return false;
        if (grid_ && objeto == grid_->viewport() && evento->type() == QEvent::Resize)
            ajustar();
        // The kept measures of the titles hold for the font and style they were taken with.
        if (grid_ && objeto == grid_->horizontalHeader() &&
            (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange))
            olvidarTitulos();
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
        connect(modelo_, &QAbstractItemModel::headerDataChanged, this, &AjusteColumnas::tituloCambiado);
        connect(modelo_, &QAbstractItemModel::headerDataChanged, this, &AjusteColumnas::programar);
        connect(modelo_, &QAbstractItemModel::modelReset, this, &AjusteColumnas::programar);
        connect(modelo_, &QAbstractItemModel::layoutChanged, this, &AjusteColumnas::programar);
    }

    // The room of column c's widest cell, as the grid's delegate sizes it. Asking the
    // delegate lays each cell's text out, and the grids are sized again at every change of
    // their rows: a column of plain one-line texts in the grid's own font is measured from
    // the font's advances instead (the delegate's own sum: the text with its last letter's
    // overhang and a margin on each side), each text's width kept while the font stays. A
    // cell with anything more (its own font, an icon, a check box, several lines, a size of
    // its own, an open editor, a span, another delegate, a style sheet) leaves the whole
    // column to the delegate.
    int anchoCeldas(int c)
    {
        QAbstractItemModel* m = grid_->model();
        const QModelIndex raiz = grid_->rootIndex();
        const int filas = m ? m->rowCount(raiz) : 0;
        const QAbstractItemDelegate* comun = grid_->itemDelegate();
        if (!m || filas > grid_->horizontalHeader()->resizeContentsPrecision() || !comun ||
            comun->metaObject() != &QStyledItemDelegate::staticMetaObject ||
            grid_->style()->inherits("QStyleSheetStyle"))
            return comoDelegado(c);
        // The font and the cells' margin, once for all the columns of a pass.
        if (!celdasListas_) {
            grid_->ensurePolished();
            const QFont letra = grid_->font();
            if (anchosTexto_.size() > 4096 || !(letra == letraCeldas_)) {
                anchosTexto_.clear();
                letraCeldas_ = letra;
            }
            QStyleOptionViewItem opcion;
            opcion.initFrom(grid_);
            const int margen = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opcion, grid_) + 1);
            if (margen != margenCelda_) {
                anchosTexto_.clear();
                margenCelda_ = margen;
            }
            celdasListas_ = true;
        }
        const QFont& letra = letraCeldas_;
        std::optional<QFontMetricsF> medidas;
        int ancho = 0;
        for (int f = 0; f < filas; ++f) {
            if (grid_->isRowHidden(f))
                continue;
            const QModelIndex i = m->index(f, c, raiz);
            const QVariant texto = i.data(Qt::DisplayRole);
            if (texto.metaType().id() != QMetaType::QString || grid_->itemDelegateForIndex(i) != comun ||
                grid_->isPersistentEditorOpen(i) || grid_->rowSpan(f, c) != 1 || grid_->columnSpan(f, c) != 1)
                return comoDelegado(c);
            for (const int papel : {int(Qt::DecorationRole), int(Qt::CheckStateRole), int(Qt::FontRole),
                                    int(Qt::SizeHintRole)})
                if (i.data(papel).isValid())
                    return comoDelegado(c);
            const QString t = texto.toString();
            if (t.contains(QLatin1Char('\n')) || t.contains(QChar::LineSeparator))
                return comoDelegado(c);
            auto it = anchosTexto_.constFind(t);
            if (it == anchosTexto_.cend()) {
                if (!medidas)
                    medidas.emplace(letra);
                it = anchosTexto_.insert(t, int(std::ceil(anchoLinea(*medidas, t))) + margenCelda_);
            }
            ancho = std::max(ancho, *it);
        }
        return grid_->showGrid() ? ancho + 1 : ancho;
    }

    // The width the delegate's layout gives a one-line text: its advance, and the part
    // of its last letter that reaches past that advance ("A", "V", "Y" at the end of a
    // name have a negative right bearing). A column one pixel short of it wraps the text
    // onto a second line.
    static qreal anchoLinea(const QFontMetricsF& medidas, const QString& t)
    {
        const qreal avance = medidas.horizontalAdvance(t);
        if (t.isEmpty() || t.back().isSurrogate())
            return avance;
        return avance + std::max<qreal>(0, -medidas.rightBearing(t.back()));
    }

    int comoDelegado(int c) const
    {
        const QAbstractItemView* vista = grid_;
        return vista->sizeHintForColumn(c);
    }

    // The header's room for its own text. Measuring a title lays its text out, and every
    // width given to a section makes the header measure all its titles again (for its
    // height in the table's geometry). A plain title (the header item's text in the
    // header's font, no icon, font or size of its own, no sort indicator, no style sheet)
    // is measured once: the header's own measure is kept in the title's size-hint role,
    // which the header reads in place of laying the text out, while the text, the font and
    // the style stay. A change of any of them takes the kept measure away at once.
    int anchoTitulo(QHeaderView* h, int c)
    {
        auto* tabla = qobject_cast<QTableWidget*>(grid_.data());
        QTableWidgetItem* item = tabla ? tabla->horizontalHeaderItem(c) : nullptr;
        Titulo& t = titulos_[c];
        const bool propia = item && t.puesta && item->data(Qt::SizeHintRole) == QVariant(t.medida);
        const bool sencillo = item && h->metaObject() == &QHeaderView::staticMetaObject &&
                              !h->isSortIndicatorShown() && !h->style()->inherits("QStyleSheetStyle") &&
                              !item->data(Qt::FontRole).isValid() && !item->data(Qt::DecorationRole).isValid() &&
                              (propia || !item->data(Qt::SizeHintRole).isValid());
        if (!sencillo) {
            if (propia)
                quitarMedida(c);
            t.puesta = false;
            return h->sectionSizeHint(c);
        }
        const QString texto = item->text();
        if (t.medida.isValid() && t.texto == texto && t.letra == h->font() && t.estilo == h->style()) {
            if (!propia)
                ponerMedida(item, t);
            return h->sectionSizeHint(c);
        }
        if (propia)
            quitarMedida(c);
        t.medida = medirTitulo(h, c);
        t.texto = texto;
        t.letra = h->font();
        t.estilo = h->style();
        ponerMedida(item, t);
        return h->sectionSizeHint(c);
    }

    // The header's own measure of a title's contents (what it lays out when no size is given).
    static QSize medirTitulo(const QHeaderView* h, int c)
    {
        struct Medida : QHeaderView {
            using QHeaderView::sectionSizeFromContents;
        };
        return (h->*(&Medida::sectionSizeFromContents))(c);
    }

    struct Titulo {
        QString texto;
        QFont letra;
        const QStyle* estilo = nullptr;
        QSize medida;
        bool puesta = false;  // the measure sits in the title's size-hint role
    };

    void ponerMedida(QTableWidgetItem* item, Titulo& t)
    {
        const QScopedValueRollback<bool> guarda(cambiandoTitulos_, true);
        item->setData(Qt::SizeHintRole, t.medida);
        t.puesta = true;
    }

    void quitarMedida(int c)
    {
        auto* tabla = qobject_cast<QTableWidget*>(grid_.data());
        QTableWidgetItem* item = tabla ? tabla->horizontalHeaderItem(c) : nullptr;
        Titulo& t = titulos_[c];
        if (item && t.puesta && item->data(Qt::SizeHintRole) == QVariant(t.medida)) {
            const QScopedValueRollback<bool> guarda(cambiandoTitulos_, true);
            item->setData(Qt::SizeHintRole, QVariant());
        }
        t.puesta = false;
    }

    // A title whose text changed loses its kept measure before anything reads it.
    void tituloCambiado(Qt::Orientation orientacion, int primera, int ultima)
    {
        if (cambiandoTitulos_ || orientacion != Qt::Horizontal || vigia_.enDestruccion() || !grid_)
            return;
        auto* tabla = qobject_cast<QTableWidget*>(grid_.data());
        for (auto it = titulos_.begin(); it != titulos_.end(); ++it) {
            if (it.key() < primera || it.key() > ultima || !it->puesta)
                continue;
            QTableWidgetItem* item = tabla ? tabla->horizontalHeaderItem(it.key()) : nullptr;
            if (!item || item->text() != it->texto || item->data(Qt::FontRole).isValid() ||
                item->data(Qt::DecorationRole).isValid())
                quitarMedida(it.key());
        }
    }

    void olvidarTitulos()
    {
        for (auto it = titulos_.begin(); it != titulos_.end(); ++it) {
            quitarMedida(it.key());
            it->medida = QSize();
        }
    }

    QHash<int, Titulo> titulos_;
    bool cambiandoTitulos_ = false;
    QHash<QString, int> anchosTexto_;
    bool celdasListas_ = false;  // font and margin read in this pass
    QFont letraCeldas_;
    int margenCelda_ = -1;
    // Asked before grid_ is: a grid being destroyed is no QTableView any more.
    VigiaDestruccion vigia_;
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

bool RequeridosCompletos(std::initializer_list<Requerido> requeridos)
{
    for (const Requerido& r : requeridos)
        if (r.aplica && r.vacio) {
            MsgBox(r.mensaje, Icono::Critico);
            r.control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

// ------------------------------------------------------------------ list popups

namespace {

// Widens a list's popup, as it shows, to its longest entry. The popup has placed
// itself under (or over) the list already; only its width and, near the screen's
// right edge, its left side change.
class AnchoDeListas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto* contenedor = static_cast<QWidget*>(objeto);
        auto* lista = contenedor->isWindow() ? qobject_cast<QComboBox*>(contenedor->parentWidget()) : nullptr;
        if (!lista || !lista->view() || lista->view()->parentWidget() != contenedor)
            return false;
        QAbstractItemView* vista = lista->view();
        const int texto = vista->sizeHintForColumn(lista->modelColumn());
        const int resto = contenedor->width() - vista->viewport()->width();
        const int ancho = texto + std::max(0, resto);
        if (texto <= 0 || ancho <= contenedor->width())
            return false;
        QRect r = contenedor->geometry();
        r.setWidth(ancho);
        if (const QScreen* pantalla = lista->screen()) {
            const QRect util = pantalla->availableGeometry();
            if (r.right() > util.right())
                r.moveRight(util.right());
            if (r.left() < util.left())
                r.moveLeft(util.left());
            r.setWidth(std::min(r.width(), util.width()));
        }
        contenedor->setGeometry(r);
        return false;
    }
};

}  // namespace

void ListasDesplegadasComoSuContenido()
{
    static QPointer<AnchoDeListas> filtro;
    if (filtro || !QCoreApplication::instance())
        return;
    filtro = new AnchoDeListas(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}

QComboBox* listaConNombre(QWidget* padre, const char* nombre, int letras)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setMinimumContentsLength(letras);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QLineEdit* cajaNumerica(QWidget* padre, const char* nombre, int largo)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setMaxLength(largo);
    t->setAlignment(Qt::AlignCenter);
    t->setMaximumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("0000")) * largo / 2 + 40);
    instalarSoloNumeros(t);
    return t;
}

}  // namespace vk
