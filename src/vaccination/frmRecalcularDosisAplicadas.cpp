/*
 * Lets the user pick a country, department, municipality and institution, type a year and month,
 * and start the recount for them. A choice in one list stores its code and refills the next list
 * filtered by the codes gathered so far, so the lists are meant to be filled from the country
 * down. The start button then passes a series of gates, and ModCorrecciones does the work under
 * EjecutarConEspera once the last one is passed.
 */
#include "frmRecalcularDosisAplicadas.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "VentanasLote.h"
#include "EnLinea.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModCorrecciones.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vk {

// The signals are connected before the lists are first loaded, so an index changed by code reaches
// the handlers too, unless a QSignalBlocker stands in the way.
frmRecalcularDosisAplicadas::frmRecalcularDosisAplicadas(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmRecalcularDosisAplicadas"));
    setWindowTitle(QStringLiteral("Recalcular Dosis aplicadas automáticas"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* geo = marcoLugarPrestadora(this, cmbPais, cmbDepto, cmbMpio, cmbIps);
    raiz->addWidget(geo);
    auto* periodo = new QHBoxLayout;
    txtAno = cajaNumerica(this, "txtAno", 4);
    txtMes = cajaNumerica(this, "txtMes", 2);
    periodo->addWidget(new QLabel(QStringLiteral("Año"), this));
    periodo->addWidget(txtAno);
    periodo->addWidget(new QLabel(QStringLiteral("Mes"), this));
    periodo->addWidget(txtMes);
    periodo->addStretch();
    raiz->addLayout(periodo);
    auto* botones = new QHBoxLayout;
    cmdIniciar = new QPushButton(QStringLiteral("&Iniciar..."), this);
    cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdIniciar->setDefault(true);
    botones->addStretch();
    botones->addWidget(cmdIniciar);
    botones->addWidget(cmdCerrar);
    raiz->addLayout(botones);
    setFixedSize(sizeHint());

    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] { cmbPais_Elegido(); });
    connect(cmbDepto, &QComboBox::currentIndexChanged, this, [this] { cmbDepto_Elegido(); });
    connect(cmbMpio, &QComboBox::currentIndexChanged, this, [this] { cmbMpio_Elegido(); });
    connect(cmdIniciar, &QPushButton::clicked, this, [this] { cmdIniciar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Built after both boxes exist, because it receives them; cmdIniciar_Click asks it to check
    // the period.
    periodo_ = new CajasPeriodo(txtAno, txtMes, false);
    // A full year moves on to the month.
    connect(txtAno, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited answers typing and not setText, so a year filled in by code leaves the focus
        // alone. "202" stays in the box; the fourth digit of "2024" moves on.
        if (t.size() == 4)
            txtMes->setFocus();
    });

    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPais);
    // Set by hand because the country below is selected with signals blocked, so cmbPais_Elegido
    // does not run for it. The department load that follows needs this code.
    mCodPais = gCodPais;
    {
        const QSignalBlocker b(cmbPais);
        elegirCodigo(cmbPais, gCodPais);
    }
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    // Stays in force to the end of the constructor, so dropping the selection does not run
    // cmbDepto_Elegido.
    const QSignalBlocker b(cmbDepto);
    cmbDepto->setCurrentIndex(-1);
}

frmRecalcularDosisAplicadas::~frmRecalcularDosisAplicadas() = default;

void frmRecalcularDosisAplicadas::cmbPais_Elegido()
{
    // Index -1 means that nothing is selected; the stored code and the dependent list then stay as
    // they were.
    if (cmbPais->currentIndex() < 0)
        return;
    mCodPais = cmbPais->currentData().toString();
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    const QSignalBlocker b(cmbDepto);
    cmbDepto->setCurrentIndex(-1);
}

void frmRecalcularDosisAplicadas::cmbDepto_Elegido()
{
    if (cmbDepto->currentIndex() < 0)
        return;
    mCodDepto = cmbDepto->currentData().toString();
    // A department code is looked up together with its country, so mCodPais must already hold the
    // country shown.
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio);
    const QSignalBlocker b(cmbMpio);
    cmbMpio->setCurrentIndex(-1);
}

void frmRecalcularDosisAplicadas::cmbMpio_Elegido()
{
    if (cmbMpio->currentIndex() < 0)
        return;
    mCodMpio = cmbMpio->currentData().toString();
    // Needs the three codes together: the first two come from the choices made higher up, the
    // third from the line above.
    CargarPrestadoras(mCodPais, mCodDepto, mCodMpio, cmbIps);
    const QSignalBlocker b(cmbIps);
    cmbIps->setCurrentIndex(-1);
}

void frmRecalcularDosisAplicadas::cmdIniciar_Click()
{
    if (!RequeridosCompletos({
            {cmbPais, cmbPais->currentText().isEmpty(), QStringLiteral("Debe seleccionar el pais")},
            {cmbDepto, cmbDepto->currentText().isEmpty(), QStringLiteral("Debe seleccionar el departamento")},
            {cmbMpio, cmbMpio->currentText().isEmpty(), QStringLiteral("Debe seleccionar el municipio")},
            {cmbIps, cmbIps->currentText().isEmpty(), QStringLiteral("Debe seleccionar la prestadora")},
            // The recount needs a whole period.
            {txtAno, txtAno->text().isEmpty(), QStringLiteral("Debe registrar el año")},
            {txtMes, txtMes->text().isEmpty(), QStringLiteral("Debe registrar el mes")},
        }))
        return;
    if (!periodo_->comprobar())
        return;
    // The recount must run alone, and the user may still let it go.
    bool ok = true;
    // ok starts as true because a true answer has two readings: with ok turned false it is
    // reported as an error, otherwise as other users at work. Neither lets the recount start.
    if (HayUsuariosEnLinea(QString(), &ok)) {
        if (!ok)
            Mostrar_Error(QStringLiteral("frmMain(mnuRecalDosis)"));
        else
            MsgBox(QStringLiteral("En este momento no es conveniente realizar el proceso de recalcular Dosis aplicadas\n"
                                  "Porque hay mas usuarios en línea. Inténtelo mas tarde."),
                   Icono::Critico);
        return;
    }
    // The year goes on as a number but the month as text, so a "03" in the box keeps its zero in
    // the question and in the call.
    const int ano = txtAno->text().toInt();
    const QString mes = txtMes->text();
    if (MsgBox(QStringLiteral("Se recalcularán todas las dosis aplicadas automáticas de la prestadora seleccionada en "
                              "el Período ") +
                   QString::number(ano) + QStringLiteral("/") + mes +
                   QStringLiteral("\nEl tiempo de ejecución es relativo al tamaño de su Base de datos.\n \n"
                                  "¿ Desea realizarlo en este momento ?"),
               Icono::Ninguno, Botones::SiNo, QStringLiteral("Recalcular Dosis Aplicadas")) != Respuesta::Si)
        return;
    const QString ips = cmbIps->currentData().toString();
    // The lambda holds references to ips, ano and mes, which end with this method, so the work has
    // to be finished before EjecutarConEspera returns.
    EjecutarConEspera(
        [&](AvisosModulo& avisos) { return ModCorrecciones::Recalcular_DosisAplicadas(ips, ano, mes, avisos); });
}

}  // namespace vk
