/*
 * Edits the four range colours and three numeric limits held in tblRiesgos_Colores. Loading fills
 * colores_ and the text boxes; choosing a colour changes colores_ and repaints its box, and
 * nothing reaches the database until saving. Saving checks permission, then colours, then limits,
 * and stops at the first problem with the dialog still open. The button handlers and the painting
 * count ranges from 1, while colores_ counts from 0, hence the repeated "indice - 1". The order
 * ideal, util, riesgo, crítico is shared by the buttons, boxes, columns and messages.
 */
#include "frmRiesgos_Colores.h"

#include "ui_frmRiesgos_Colores.h"

#include "Conexion.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "ModGeneral.h"

#include <QRegularExpressionValidator>
#include <QShortcut>

namespace vk {

namespace {

QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmRiesgos_Colores(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

}  // namespace

// Packs a colour with red in the lowest byte and ignores alpha. Red 255, green 128, blue 0 gives
// 255 + 256 * 128 = 33023. The result is both the stored form and the measure of equality when
// saving.
qint64 frmRiesgos_Colores::numeroDeColor(const QColor& c)
{
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

frmRiesgos_Colores::frmRiesgos_Colores(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRiesgos_Colores>())
{
    ui->setupUi(this);
    QPushButton* botones[] = {ui->cmdVerColor1, ui->cmdVerColor2, ui->cmdVerColor3, ui->cmdVerColor4};
    for (int i = 0; i < 4; ++i)
        connect(botones[i], &QPushButton::clicked, this, [this, i] { cmdVerColor_Click(i + 1); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmRiesgos_Colores::cmdGrabar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmRiesgos_Colores::cmdCerrar_Click);

    // Digits only; the second digit moves on to the next value, the last to "&Grabar".
    QLineEdit* valores[] = {ui->txtUtil, ui->txtRiesgo, ui->txtCritico};
    QWidget* siguientes[] = {ui->txtRiesgo, ui->txtCritico, ui->cmdGrabar};
    for (int i = 0; i < 3; ++i) {
        // The pattern also accepts an empty box, so cmdGrabar_Click still has to test for a
        // missing value. The box is the validator's parent and deletes it.
        valores[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), valores[i]));
        QWidget* siguiente = siguientes[i];
        QLineEdit* caja = valores[i];
        // textEdited fires for user edits but not for setText, so filling the boxes in Form_Load
        // does not move the focus.
        connect(caja, &QLineEdit::textEdited, this, [caja, siguiente](const QString& t) {
            if (t.size() >= caja->maxLength())
                siguiente->setFocus(Qt::TabFocusReason);
        });
    }
    // Runs last because it writes into the widgets that setupUi created.
    Form_Load();
}

frmRiesgos_Colores::~frmRiesgos_Colores() = default;

// indice runs from 1 (ideal) to 4 (crítico).
QLineEdit* frmRiesgos_Colores::cajaColor(int indice) const
{
    QLineEdit* cajas[] = {ui->txtColor_Ideal, ui->txtColor_Util, ui->txtColor_Riesgo, ui->txtColor_Critico};
    return cajas[indice - 1];
}

void frmRiesgos_Colores::pintar(int indice)
{
    QLineEdit* caja = cajaColor(indice);
    // Starting from the style's standard palette gives a range without a colour the normal
    // background.
    QPalette p = caja->style()->standardPalette();
    if (const auto& c = colores_[size_t(indice - 1)])
        p.setColor(QPalette::Base, *c);
    caja->setPalette(p);
}

void frmRiesgos_Colores::Form_Load()
{
    bool ok = true;
    // Separates a failed query from an empty table: the first reports an error, the second leaves
    // the colours unset and the boxes blank.
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRiesgos_Colores"), {}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("Form_Load"));
    } else if (f) {
        const QStringView columnas[] = {u"strColor_Ideal", u"strColor_Util", u"strColor_Riesgo", u"strColor_Critico"};
        for (int i = 0; i < 4; ++i) {
            bool numero = false;
            const qint64 n = f->texto(columnas[i]).trimmed().toLongLong(&numero);
            // Text that is not a whole number leaves the colour unset, and cmdGrabar_Click then
            // asks for one.
            if (numero)
                colores_[size_t(i)] = colorDesdeNumero(n);
        }
        // A null limit shows as a blank box, not as 0.
        auto valor = [&](QStringView c) { return f->esNulo(c) ? QString() : QString::number(f->entero(c)); };
        ui->txtUtil->setText(valor(u"intMax_Util"));
        ui->txtRiesgo->setText(valor(u"intMax_Riesgo"));
        ui->txtCritico->setText(valor(u"intMax_Critico"));
    }
    for (int i = 1; i <= 4; ++i)
        pintar(i);
    ui->cmdGrabar->setEnabled(gSuperUsuario || gAdministrador);
}

void frmRiesgos_Colores::cmdVerColor_Click(int indice)
{
    claseIndice_ = indice;
    const QColor inicial = colores_[size_t(indice - 1)].value_or(Qt::white);
    // a cancelled dialog leaves the box as it was
    if (const auto c = servicioDialogos().elegirColor(this, inicial); c && c->isValid()) {
        // Rebuilds the colour from red, green and blue alone, dropping any alpha, which
        // numeroDeColor could not store.
        colores_[size_t(indice - 1)] = QColor(c->red(), c->green(), c->blue());
        pintar(indice);
    }
}

void frmRiesgos_Colores::cmdGrabar_Click()
{
    // the settings are the built-in accounts' to change, whatever the button shows
    if (!(gSuperUsuario || gAdministrador))
        return;
    static const char* const sinColor[] = {"Debe seleccionar un color para el rango ideal",
                                           "Debe seleccionar un color para el rango util",
                                           "Debe seleccionar un color para el rango de riesgo",
                                           "Debe seleccionar un color para el rango crítico"};
    for (int i = 0; i < 4; ++i) {
        if (!colores_[size_t(i)]) {
            claseIndice_ = i + 1;
            MsgBox(QString::fromUtf8(sinColor[i]), Icono::Critico);
            return;
        }
    }
    // Compares each pair once, six in total, by the number that will be stored.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (numeroDeColor(*colores_[size_t(i)]) == numeroDeColor(*colores_[size_t(j)])) {
                MsgBox(QStringLiteral("Todos los colores de los rangos deben ser diferentes"), Icono::Critico);
                ui->cmdVerColor1->setFocus(Qt::OtherFocusReason);
                return;
            }
    struct Valor {
        QLineEdit* caja;
        const char* vacio;
        const char* invalido;
    };
    const Valor valores[] = {
        {ui->txtUtil, "Debe registrar un valor para el Riesgo Bajo ", "Debe registrar un valor valido para el Riesgo Bajo "},
        {ui->txtRiesgo, "Debe registrar un valor para el Riesgo Alto ", "Debe registrar un valor valido para el Riesgo Alto "},
        {ui->txtCritico, "Debe registrar un valor para el Riesgo Crítico",
         "Debe registrar un valor valido para el Riesgo Crítico "},
    };
    int numeros[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString t = valores[i].caja->text().trimmed();
        bool ok = false;
        numeros[i] = t.toInt(&ok);
        // toInt yields 0 with ok false for text it cannot convert or that overflows. An entry of
        // "0" converts but is refused too, since limits must be positive.
        if (t.isEmpty() || !ok || numeros[i] <= 0) {
            MsgBox(QString::fromUtf8(t.isEmpty() ? valores[i].vacio : valores[i].invalido), Icono::Critico);
            valores[i].caja->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Four colours as decimal text, then the three limits: the UPDATE and the INSERT list their
    // columns in this same order, so one list serves both.
    QVariantList v;
    for (const auto& c : colores_)
        v << QString::number(numeroDeColor(*c));
    v << numeros[0] << numeros[1] << numeros[2];
    // one row of settings: changed when it exists, added otherwise
    Transaccion tx(gConexion);
    // If the transaction does not start, ok stays false, both queries are skipped and control
    // falls to the rollback and error below.
    bool ok = tx.iniciada();
    const QVariant hay = ok ? gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblRiesgos_Colores"), {}, &ok)
                            : QVariant();
    // The count and the write share the transaction. The UPDATE has no WHERE because the table is
    // meant to hold a single row.
    if (ok)
        ok = Fila::enteroDe(hay) > 0
                 ? gConexion.ejecutar(QStringLiteral("UPDATE tblRiesgos_Colores SET strColor_Ideal = ?, "
                                                     "strColor_Util = ?, strColor_Riesgo = ?, strColor_Critico = ?, "
                                                     "intMax_Util = ?, intMax_Riesgo = ?, intMax_Critico = ?"),
                                      v)
                 : gConexion.ejecutar(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, "
                                                     "strColor_Riesgo, strColor_Critico, intMax_Util, intMax_Riesgo, "
                                                     "intMax_Critico) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                      v);
    // The commit is tried only when the write succeeded; a failed commit is rolled back and
    // reported in the same way, and the entries stay on screen for another attempt.
    if (!ok || !tx.confirmar()) {
        tx.revertir();
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return;
    }
    MsgBox(QStringLiteral("Colores y valores actualizados exitosamente"), Icono::Informacion);
    // the range window that opened this one paints the new colours when it is told
    // the save was accepted
    gColoresDesdeRangos = false;
    accept();
}

// Closes without writing, so colours chosen since loading are dropped; the rejected result tells
// the caller that nothing was saved.
void frmRiesgos_Colores::cmdCerrar_Click()
{
    gColoresDesdeRangos = false;
    reject();
}

}  // namespace vk
