#include "frmRegistro.h"

#include "Conexion.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ui_frmRegistro.h"

#include <QPrinter>
#include <QTextDocument>

namespace vk {

frmRegistro::frmRegistro(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmRegistro>())
{
    ui->setupUi(this);
    connect(ui->cmdActualizar, &QPushButton::clicked, this, &frmRegistro::cmdActualizar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmRegistro::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    cargar();
    const bool puede = puedeActualizar();
    ui->cmdActualizar->setEnabled(puede);
    ui->cmdImprimir->setEnabled(puede);
    for (QLineEdit* t : {ui->txtNomInst, ui->txtTelefonos, ui->txtFax, ui->txtEmail, ui->txtResponsable})
        t->setReadOnly(!puede);
}

frmRegistro::~frmRegistro() = default;

bool frmRegistro::puedeActualizar()
{
    return gSuperUsuario || gCodPerfil == QLatin1String("01");
}

void frmRegistro::cargar()
{
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strNomPais, strNomDepto, strNomMpio, strNomInst, strTelefonos, strFax, strEmail, "
                       "strResponsable FROM tblEntornoSis"),
        {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRegistro(Form_Load)"));
        return;
    }
    if (!f)
        return;
    ui->txtPais->setText(f->texto(u"strNomPais"));
    ui->txtDepto->setText(f->texto(u"strNomDepto"));
    ui->txtMpio->setText(f->texto(u"strNomMpio"));
    ui->txtNomInst->setText(f->texto(u"strNomInst"));
    ui->txtTelefonos->setText(f->texto(u"strTelefonos"));
    ui->txtFax->setText(f->texto(u"strFax"));
    ui->txtEmail->setText(f->texto(u"strEmail"));
    ui->txtResponsable->setText(f->texto(u"strResponsable"));
}

void frmRegistro::cmdActualizar_Click()
{
    // The right is checked where the change is made, not only by the enabled button.
    if (!puedeActualizar())
        return;
    const QString nombre = ui->txtNomInst->text().trimmed();
    if (nombre.isEmpty()) {
        MsgBox(QStringLiteral("Escriba el nombre de la institución."), Icono::Exclamacion);
        ui->txtNomInst->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("¿ Todos los datos suministrados están correctos ?"), Icono::Pregunta,
               Botones::SiNo) != Respuesta::Si)
        return;
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = ?, strTelefonos = ?, strFax = ?, "
                                           "strEmail = ?, strResponsable = ?"),
                            {nombre, ui->txtTelefonos->text().trimmed(), ui->txtFax->text().trimmed(),
                             ui->txtEmail->text().trimmed(), ui->txtResponsable->text().trimmed()})) {
        Mostrar_Error(QStringLiteral("frmRegistro(cmdActualizar_Click)"));
        return;
    }
    // Reports print the name from here on.
    gNomInstitucion = gInstitucion = nombre;
    MsgBox(QStringLiteral("Datos actualizados exitosamente"), Icono::Informacion);
}

QString frmRegistro::hojaImpresion() const
{
    const std::pair<const char*, QLineEdit*> filas[] = {
        {"Institución", ui->txtNomInst},  {"País", ui->txtPais},
        {"Departamento", ui->txtDepto},   {"Municipio", ui->txtMpio},
        {"Teléfonos", ui->txtTelefonos},  {"Fax", ui->txtFax},
        {"Correo electrónico", ui->txtEmail}, {"Responsable", ui->txtResponsable}};
    QString html = QStringLiteral("<h2>") + windowTitle().toHtmlEscaped() + QStringLiteral("</h2><table>");
    for (const auto& [etiqueta, caja] : filas)
        html += QStringLiteral("<tr><td><b>") + QString::fromUtf8(etiqueta) + QStringLiteral(":</b></td><td>") +
                caja->text().toHtmlEscaped() + QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table>");
}

void frmRegistro::cmdImprimir_Click()
{
    if (!puedeActualizar())
        return;
    QPrinter impresora;
    if (!servicioDialogos().configurarImpresion(this, impresora))
        return;
    QTextDocument hoja;
    hoja.setHtml(hojaImpresion());
    hoja.print(&impresora);
}

}  // namespace vk
