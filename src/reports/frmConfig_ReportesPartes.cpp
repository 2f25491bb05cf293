/*
 * Builds the report window's controls in a uniform way and registers the frames as named cells, so
 * that a layout can look them up later. The simple builders make one named widget each, and the
 * composite ones put a list or option buttons inside a frame and enter it in the cell map shared
 * through the factory. Frames and label-list pairs start hidden and need an explicit show. The
 * free helpers read, empty or embolden controls already built, and the button group is made apart
 * from the factory, without cells.
 */
#include "frmConfig_ReportesPartes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vk {

namespace config_reportes {

bool conTexto(const QComboBox* c)
{
    return !c->currentText().isEmpty();
}

// Signals are switched back on at the end whatever their state before, so a caller that wants
// silence while refilling must block them after this call, not before.
void vaciar(QComboBox* c)
{
    c->blockSignals(true);
    c->clear();
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
    c->blockSignals(false);
}

void negrita(QWidget* w, bool si)
{
    // The frame's font goes first because Qt hands a parent's weight down to its children; they
    // are then given a normal weight of their own.
    QFont f = w->font();
    f.setBold(si);
    w->setFont(f);
    // the contents of a frame keep the normal weight
    if (auto* g = qobject_cast<QGroupBox*>(w))
        for (QWidget* hijo : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QFont h = hijo->font();
            h.setBold(false);
            hijo->setFont(h);
        }
}

}  // namespace config_reportes

// ==================================================================== the factory

QLineEdit* FabricaControles::caja(const QString& nombre, int largo) const
{
    auto* c = new QLineEdit;
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    c->setAlignment(Qt::AlignCenter);
    // The width is measured in the box's own font with two spare digits and 12 pixels: for largo 4
    // it is the width of "000000" plus 12.
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(largo + 2, QLatin1Char('0'))) + 12);
    return c;
}

QComboBox* FabricaControles::lista(const QString& nombre, bool editable) const
{
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setEditable(editable);
    c->setMinimumContentsLength(16);
    // The width follows the 16-character minimum instead of the longest entry, so loading long
    // names does not stretch the frame.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c->installEventFilter(ventana_);
    return c;
}

QGroupBox* FabricaControles::marco(const QString& nombre, const QString& titulo) const
{
    auto* g = new QGroupBox(titulo, ventana_);
    g->setObjectName(nombre);
    g->hide();
    return g;
}

QLabel* FabricaControles::etiqueta(const QString& nombre, const QString& texto)
{
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    return l;
}

QRadioButton* FabricaControles::opcion(const QString& nombre, const QString& texto)
{
    auto* r = new QRadioButton(texto);
    r->setObjectName(nombre);
    return r;
}

QList<QRadioButton*> FabricaControles::opciones(QGroupBox* g, const QString& base, const QStringList& textos,
                                                bool fila)
{
    QList<QRadioButton*> l;
    // The two layout classes have no common pointer type in a conditional expression, so one
    // branch is cast to the base.
    QBoxLayout* lay = fila ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = opcion(base + QLatin1Char('_') + QString::number(i), textos[i]);
        // Adding to the layout makes the frame the parent, and sibling radio buttons exclude one
        // another; the position in the returned list equals the number in the name.
        lay->addWidget(r);
        l << r;
    }
    lay->addStretch(1);
    return l;
}

void FabricaControles::celda(QWidget* w)
{
    // The object name must be set before this call, since it is the key; a second widget of the
    // same name would replace the first.
    celda(w->objectName(), w);
}

QGroupBox* FabricaControles::marcoConLista(const char* nombre, const QString& titulo, QComboBox*& c,
                                           const char* nombreLista)
{
    QGroupBox* g = marco(QString::fromUtf8(nombre), titulo);
    c = lista(QString::fromUtf8(nombreLista));
    (new QVBoxLayout(g))->addWidget(c);
    celda(g);
    return g;
}

QGroupBox* FabricaControles::marcoConOpciones(const char* nombre, const QString& titulo, QList<QRadioButton*>& l,
                                              const char* base, const QStringList& textos, bool fila)
{
    QGroupBox* g = marco(QString::fromUtf8(nombre), titulo);
    l = opciones(g, QString::fromUtf8(base), textos, fila);
    celda(g);
    return g;
}

QLabel* FabricaControles::par(const char* nombreEtiqueta, const QString& texto, QComboBox*& c,
                              const char* nombreLista)
{
    auto* celdaPar = new QWidget(ventana_);
    c = lista(QString::fromUtf8(nombreLista));
    auto* l = etiqueta(QString::fromUtf8(nombreEtiqueta), texto);
    auto* v = new QVBoxLayout(celdaPar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(l);
    v->addWidget(c);
    v->addStretch(1);
    // The container gets a name of its own, while the cell keeps the list's: "cmbGEdadProg" finds
    // the widget named "cmbGEdadProg_celda", so label and list are shown or hidden together.
    celdaPar->setObjectName(c->objectName() + QStringLiteral("_celda"));
    celdaPar->hide();
    celda(c->objectName(), celdaPar);
    return l;
}

// ==================================================================== the buttons

void BotonesReporte::construir()
{
    auto boton = [](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nombre));
        // In a dialog an auto-default button takes over Enter when it has the focus; switching
        // that off leaves Enter to cmdGenerar.
        b->setAutoDefault(false);
        return b;
    };
    cmdGenerar = boton("cmdGenerar", QStringLiteral("&Generar"));
    cmdConfigurar = boton("cmdConfigurar", QStringLiteral("Seleccionar &impresora..."));
    cmdLimpiar = boton("cmdLimpiar", QStringLiteral("&Limpiar filtros"));
    cmdCerrar = boton("cmdCerrar", QStringLiteral("&Cerrar"));
    cmdGenerar->setDefault(true);
}

}  // namespace vk
