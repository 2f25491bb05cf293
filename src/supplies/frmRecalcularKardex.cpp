/*
 * Gathers what to recalculate (institution, product, lot and sector) and starts the recalculation
 * as a long job with a progress bar. The place lists form a chain: choosing an entry stores its
 * code in a member and reloads the list below it. The product list depends on the kind and sector
 * buttons, and the lot list on the product, the sector and the institution. The window passes
 * itself to the job as the receiver of its progress, and those calls go through enInterfaz before
 * they touch a widget.
 */
#include "frmRecalcularKardex.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "VentanasLote.h"
#include "Globales.h"
#include "Listas.h"
#include "ListasKardex.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModInsumos.h"
#include "Progreso.h"
#include "TrabajoLargo.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vk {

namespace {

// Kept in one place because avanzar writes the progress into the window title and terminar has to
// put this text back.
const QString kTitulo = QStringLiteral("Recalcular Kardex");

// Radio buttons with the same parent exclude each other, so the parent given here decides the
// group. With one group box per pair, choosing a sector does not unmark the kind of product.
QRadioButton* opcion(QWidget* padre, const char* nombre, const char* texto)
{
    auto* o = new QRadioButton(QString::fromUtf8(texto), padre);
    o->setObjectName(QLatin1String(nombre));
    return o;
}

}  // namespace

frmRecalcularKardex::frmRecalcularKardex(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmRecalcularKardex"));
    setWindowTitle(kTitulo);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* geo = marcoLugarPrestadora(this, cmbPais, cmbDepto, cmbMpio, cmbIps);
    raiz->addWidget(geo);

    auto* opciones = new QHBoxLayout;
    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo de Insumo"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipoInsumo"));
    auto* ht = new QHBoxLayout(fraTipo);
    optInsumoB = opcion(fraTipo, "optInsumo0", "Biológico");
    optInsumoJ = opcion(fraTipo, "optInsumo1", "Jeringa");
    ht->addWidget(optInsumoB);
    ht->addWidget(optInsumoJ);
    auto* fraSector = new QGroupBox(QStringLiteral("Sector"), this);
    fraSector->setObjectName(QStringLiteral("fraSector"));
    auto* hs = new QHBoxLayout(fraSector);
    optSectorO = opcion(fraSector, "optSector0", "Oficial");
    optSectorP = opcion(fraSector, "optSector1", "No oficial");
    hs->addWidget(optSectorO);
    hs->addWidget(optSectorP);
    opciones->addWidget(fraTipo);
    opciones->addWidget(fraSector);
    raiz->addLayout(opciones);

    auto* fp = new QFormLayout;
    cmbInsumos = listaConNombre(this, "cmbInsumos", 28);
    cmbLote = listaConNombre(this, "cmbLote", 28);
    fp->addRow(QStringLiteral("Insumo (Existente en el Kardex)"), cmbInsumos);
    fp->addRow(QStringLiteral("Lote"), cmbLote);
    raiz->addLayout(fp);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    // Shown only while a recalculation counts: its room is kept, and the window's
    // size and buttons with it.
    reservarLugarBarra(ProgressBar1);
    raiz->addWidget(ProgressBar1);
    auto* botones = new QHBoxLayout;
    cmdIniciar = new QPushButton(QStringLiteral("&Iniciar..."), this);
    cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addStretch();
    botones->addWidget(cmdIniciar);
    botones->addWidget(cmdCerrar);
    // Enter starts the process from the lists, through the same checks and questions as a click.
    cmdIniciar->setDefault(true);
    raiz->addLayout(botones);

    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] { cmbPais_Elegido(); });
    connect(cmbDepto, &QComboBox::currentIndexChanged, this, [this] { cmbDepto_Elegido(); });
    connect(cmbMpio, &QComboBox::currentIndexChanged, this, [this] { cmbMpio_Elegido(); });
    connect(cmbIps, &QComboBox::currentIndexChanged, this, [this] { cmbIps_Elegido(); });
    connect(cmbInsumos, &QComboBox::currentIndexChanged, this, [this] { cmbInsumos_Elegido(); });
    // clicked comes from the user's action, not from setChecked. limpiar can therefore unmark the
    // buttons without running these handlers, which toggled would not allow.
    for (QRadioButton* o : {optInsumoB, optInsumoJ})
        connect(o, &QRadioButton::clicked, this, [this] { optInsumo_Click(); });
    for (QRadioButton* o : {optSectorO, optSectorP})
        connect(o, &QRadioButton::clicked, this, [this] { optSector_Click(); });
    connect(cmdIniciar, &QPushButton::clicked, this, [this] { cmdIniciar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPais);
    mCodPais = gCodPais;
    {
        // With the signals blocked, choosing the initial country does not run cmbPais_Elegido. Its
        // work is done by hand around this block: mCodPais is set before it and the departments
        // are loaded after it. The inner braces end the blocking as soon as the country is chosen.
        const QSignalBlocker b(cmbPais);
        elegirCodigo(cmbPais, gCodPais);
    }
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    // A user tied to an institution starts with it chosen. Its code carries the place: the first
    // two characters are the department and the next three the municipality, so a code beginning
    // "05001" gives "05" and "001".
    if (!gCodIPSUsuario.isEmpty()) {
        mCodPais = QStringLiteral("057");
        mCodDepto = gCodIPSUsuario.left(2);
        mCodMpio = gCodIPSUsuario.mid(2, 3);
        mCodIps = gCodIPSUsuario;
        PredeterminarIPSUsuario(cmbPais, cmbDepto, cmbMpio, cmbIps, mCodPais, mCodDepto, mCodMpio, mCodIps);
        // Filling the lists can run the handlers connected above, and cmbIps_Elegido writes
        // mCodIps, so the user's own institution is stored once more at the end.
        mCodIps = gCodIPSUsuario;
    }
}

frmRecalcularKardex::~frmRecalcularKardex() = default;

// The index is -1 while a list is empty or has nothing chosen. The handler then returns and keeps
// the last code, and the lists below are not reloaded with a blank filter. The department and
// municipality handlers work the same way.
void frmRecalcularKardex::cmbPais_Elegido()
{
    if (cmbPais->currentIndex() < 0)
        return;
    mCodPais = cmbPais->currentData().toString();
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
}

void frmRecalcularKardex::cmbDepto_Elegido()
{
    if (cmbDepto->currentIndex() < 0)
        return;
    mCodDepto = cmbDepto->currentData().toString();
    // Filters by country and department together, so both members must be up to date before this
    // runs; the handlers higher in the chain set them.
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio);
}

void frmRecalcularKardex::cmbMpio_Elegido()
{
    if (cmbMpio->currentIndex() < 0)
        return;
    mCodMpio = cmbMpio->currentData().toString();
    CargarPrestadoras(mCodPais, mCodDepto, mCodMpio, cmbIps);
}

void frmRecalcularKardex::cmbIps_Elegido()
{
    if (cmbIps->currentIndex() >= 0)
        mCodIps = cmbIps->currentData().toString();
}

// "B", "J" or an empty text when neither button is marked. The other methods use the empty result
// as the sign that no kind was chosen. sector() does the same with "O" and "P".
QString frmRecalcularKardex::tipo() const
{
    return optInsumoB->isChecked() ? QStringLiteral("B") : optInsumoJ->isChecked() ? QStringLiteral("J") : QString();
}

QString frmRecalcularKardex::sector() const
{
    return optSectorO->isChecked() ? QStringLiteral("O") : optSectorP->isChecked() ? QStringLiteral("P") : QString();
}

void frmRecalcularKardex::limpiar(QRadioButton* a, QRadioButton* b)
{
    for (QRadioButton* o : {a, b}) {
        // Qt does not let the marked button of an exclusive group be unmarked, so the exclusion is
        // lifted for a moment and restored afterwards. Without this, setChecked(false) would leave
        // the button marked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Reloads the products for the current kind and sector; optSector_Click ends here too, since
// either choice changes the list.
void frmRecalcularKardex::optInsumo_Click()
{
    QStringList nombres;
    ModInsumos::CargarCombo_InsumosKardex(tipo(), sector(), nombres);
    // Clearing and filling the list would otherwise run cmbInsumos_Elegido, and its database
    // lookup, for entries nobody chose. Because the handler stays silent, the product code is
    // cleared here by hand.
    const QSignalBlocker b(cmbInsumos);
    cmbInsumos->clear();
    cmbInsumos->addItems(nombres);
    cmbInsumos->setCurrentIndex(-1);
    mCodInsumo.clear();
}

void frmRecalcularKardex::optSector_Click()
{
    if (tipo().isEmpty()) {
        MsgBox(QStringLiteral("Para seleccionar el sector, primero debe seleccionar el tipo insumo"), Icono::Critico);
        // The sector is unmarked again so that the buttons do not show a choice that was refused.
        limpiar(optSectorO, optSectorP);
        return;
    }
    optInsumo_Click();
}

// The code of the product the list shows, under the kind chosen; "" without either.
QString frmRecalcularKardex::codigoProducto() const
{
    if (tipo().isEmpty() || cmbInsumos->currentText().isEmpty())
        return {};
    // The list holds names, so the code is looked up by name, in the table of the chosen kind: "B"
    // reads tblBiologicos and "J" reads tblInsumos.
    return tipo() == QLatin1String("B")
               ? TraerCodigo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"),
                             {{QStringLiteral("strNomBiol"), cmbInsumos->currentText()}})
               : TraerCodigo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"),
                             {{QStringLiteral("strNomInsumo"), cmbInsumos->currentText()}});
}

void frmRecalcularKardex::cmbInsumos_Elegido()
{
    mCodInsumo = codigoProducto();
    // Lots are loaded for an institution, a product and a sector, so nothing is loaded until the
    // product has a code and a sector is marked.
    if (!mCodInsumo.isEmpty() && !sector().isEmpty())
        ModInsumos::CargarLotesKardex(cmbLote, mCodIps, mCodInsumo, sector());
}

void frmRecalcularKardex::cmdIniciar_Click()
{
    // Checked from the country down, the order in which the lists fill, so the first message
    // points at the list that has to be chosen first.
    const std::pair<QComboBox*, const char*> requeridas[] = {
        {cmbPais, "Debe seleccionar el pais"},
        {cmbDepto, "Debe seleccionar el departamento"},
        {cmbMpio, "Debe seleccionar el municipio"},
        {cmbIps, "Debe seleccionar la institución prestadora"}};
    for (const auto& [l, m] : requeridas) {
        if (l->currentText().isEmpty()) {
            MsgBox(QString::fromUtf8(m), Icono::Critico);
            l->setFocus();
            return;
        }
    }
    // The codes of what the lists show now.
    mCodIps = cmbIps->currentIndex() >= 0 ? cmbIps->currentData().toString() : mCodIps;
    // A kind without a product is not accepted. Answering yes goes to the product list; answering
    // no unmarks the kind, which widens the next attempt to all products. Either way this attempt
    // ends and Iniciar must be pressed again.
    if (!tipo().isEmpty() && cmbInsumos->currentText().isEmpty()) {
        if (MsgBox(QStringLiteral("Al marcar tipo de insumo, debe seleccionar el insumo. así lo desea ?"),
                   Icono::Pregunta, Botones::SiNo, QStringLiteral("VERIFIQUE")) == Respuesta::Si)
            cmbInsumos->setFocus();
        else
            limpiar(optInsumoB, optInsumoJ);
        return;
    }
    // The product shown now (its lot list stays as chosen).
    mCodInsumo = codigoProducto();
    // An empty product stands for all of them, and that happens when no kind is marked.
    const QString producto = tipo().isEmpty() ? QString() : mCodInsumo;
    const QString lote = cmbLote->currentText();
    QStringList sectores;
    QString pregunta;
    if (optSectorO->isChecked()) {
        pregunta = QStringLiteral("Desea recalcular el Kardex Oficial ?");
        sectores = {QStringLiteral("O")};
    } else if (optSectorP->isChecked()) {
        pregunta = QStringLiteral("Desea recalcular el Kardex No Oficial ?");
        sectores = {QStringLiteral("P")};
    } else {
        // No sector marked means both: the two codes are passed in one list and a single question
        // covers them.
        pregunta = QStringLiteral("Desea recalcular el Kardex Oficial y No oficial ?");
        sectores = {QStringLiteral("O"), QStringLiteral("P")};
    }
    if (MsgBox(pregunta, Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;
    const QString textoProducto = cmbInsumos->currentText();
    // The lambda refers to this method's local variables, so it must finish before the method
    // returns.
    EjecutarConEspera([&](AvisosModulo& mensajes) {
        return ModInsumos::Recalcular_MoviKardex(mCodIps, producto, sectores, lote, mensajes, textoProducto, lote, this);
    });
}

// The recalculation reports from the long job's worker: the window shows its
// progress at its next turn, the last count waiting replacing the one before.
void frmRecalcularKardex::iniciar(int total)
{
    // The total is captured by value because this code may run after iniciar has returned.
    enInterfaz([this, total] {
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    });
}

void frmRecalcularKardex::avanzar(int cuenta, int total, const QString& producto, const QString& lote)
{
    // The texts are copied into the lambda for the same reason; the references belong to the
    // caller and may be gone by then.
    enInterfaz(
        [this, cuenta, total, producto, lote] {
            ProgressBar1->setValue(cuenta);
            // Gives a title such as "Procesando registro 40 de 1200 (BCG- Lote A12)". Product and
            // lot go in through one arg call, so a percent sign followed by a digit in the product
            // name is not taken for the lot's place.
            setWindowTitle(
                QStringLiteral("Procesando registro %1 de %2 (%3- Lote %4)").arg(cuenta).arg(total).arg(producto, lote));
            // When no long job is running, this thread is doing the counting and must serve the
            // window itself. It does so at counts 200, 400 and so on, leaving out user input so
            // that no click arrives halfway. If the events could not be processed, the bar alone
            // is repainted.
            if (trabajoLargoEnCurso())
                ProgressBar1->repaint();  // the loop that waits for the job serves the rest
            else if (cuenta % 200 == 0 && !procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents))
                ProgressBar1->repaint();
        },
        ProgressBar1);
}

void frmRecalcularKardex::terminar()
{
    enInterfaz([this] {
        ProgressBar1->hide();
        setWindowTitle(kTitulo);
    });
}

}  // namespace vk
