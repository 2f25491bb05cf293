// The recount of the stored ages of the persons of a place, callable by name.
#include "Dialecto.h"
#include "Ejecucion.h"

#include <QDate>

namespace vk {

using namespace procedimientos;

namespace {

// The age at `hoy` of a birth date stored as "yyyy/MM/dd": completed years, else
// completed months, else days (a newborn counts one day), as the ages batch gives
// it; an impossible day of February or of a 30-day month counts as the last day
// of the month. Nothing for a malformed date or a date after today.
bool edadDe(const QString& fecha, const QDate& hoy, int& valor, QString& unidad)
{
    if (fecha.size() != 10 || fecha[4] != u'/' || fecha[7] != u'/')
        return false;
    bool a = false, m = false, d = false;
    const int ano = fecha.left(4).toInt(&a), mes = fecha.mid(5, 2).toInt(&m);
    int dia = fecha.mid(8, 2).toInt(&d);
    if (!a || !m || !d || mes < 1 || mes > 12 || dia < 1 || dia > 31)
        return false;
    if (!QDate(ano, mes, dia).isValid()) {
        if (mes == 2)
            dia = 28;
        else if (mes == 4 || mes == 6 || mes == 9 || mes == 11)
            dia = 30;
        else
            return false;
    }
    const QDate nac(ano, mes, dia);
    if (!nac.isValid() || hoy < nac)
        return false;
    const int anosLimite = hoy.year() - nac.year();
    const int anos = anosLimite - ((hoy.month() < mes || (hoy.month() == mes && hoy.day() < dia)) ? 1 : 0);
    if (anos >= 1) {
        valor = anos;
        unidad = QStringLiteral("1");
        return true;
    }
    const int meses = 12 * anosLimite + hoy.month() - mes - (hoy.day() < dia ? 1 : 0);
    if (meses >= 1) {
        valor = meses;
        unidad = QStringLiteral("2");
        return true;
    }
    const int dias = int(nac.daysTo(hoy));
    valor = dias == 0 ? 1 : dias;
    unidad = QStringLiteral("3");
    return true;
}

// The persons of the place (country, then department, then municipality, each
// only with the one before) whose stored unit is `UniEdad` when one is given get
// the age of their birth date. Nothing is deleted but the scratch rows.
const Definicion kReCalcularEdad{
    QStringLiteral("sp_ReCalcularEdad"),
    {texto("CodPais", 3), texto("CodDpto", 2), texto("CodMpio", 3), texto("UniEdad", 1)},
    [](Conexion& c, const Valores& v) {
        QString filtro;
        QVariantList valores;
        const QString pais = v.texto(u"CodPais").trimmed(), depto = v.texto(u"CodDpto").trimmed(),
                      mpio = v.texto(u"CodMpio").trimmed(), unidad = v.texto(u"UniEdad").trimmed();
        if (!pais.isEmpty()) {
            filtro += QStringLiteral(" AND tblUsuarios.strCodPais = ?");
            valores << pais;
            if (!depto.isEmpty()) {
                filtro += QStringLiteral(" AND tblUsuarios.strCodDepto = ?");
                valores << depto;
                if (!mpio.isEmpty()) {
                    filtro += QStringLiteral(" AND tblUsuarios.strCodMpio = ?");
                    valores << mpio;
                }
            }
        }
        if (!unidad.isEmpty()) {
            filtro += QStringLiteral(" AND tblUsuarios.strUnidadMediEdad = ?");
            valores << unidad;
        }
        bool ok = true;
        const Filas fechas = c.consultar(QStringLiteral("SELECT tblUsuarios.dtmFecNac FROM tblUsuarios WHERE 1 = 1") +
                                             filtro + QStringLiteral(" GROUP BY tblUsuarios.dtmFecNac"),
                                         valores, &ok);
        if (!ok)
            return false;
        const QDate hoy = QDate::currentDate();
        QList<QVariantList> edades;
        for (const Fila& f : fechas) {
            int valor = 0;
            QString u;
            if (edadDe(f.texto(0), hoy, valor, u) && valor >= 1)
                edades.append({f.texto(0), valor, u});
        }
        if (!c.ejecutar(QStringLiteral("DELETE FROM tbl_Edades")) ||
            !c.insertarFilas(QStringLiteral("tbl_Edades"),
                             {QStringLiteral("FECHA_NAC"), QStringLiteral("EDAD"), QStringLiteral("UNI_EDAD")}, edades))
            return false;
        return c.ejecutar(Dialecto(c.motor()).actualizarConJoin(
                              QStringLiteral("tblUsuarios"),
                              QStringLiteral("intValorEdad = e.EDAD, strUnidadMediEdad = e.UNI_EDAD"),
                              QStringLiteral("tbl_Edades e"), QStringLiteral("tblUsuarios.dtmFecNac = e.FECHA_NAC") + filtro),
                          valores) &&
               c.ejecutar(QStringLiteral("DELETE FROM tbl_Edades"));
    }};

}  // namespace

void procedimientos::definicionesEdades(QList<const Definicion*>& d)
{
    d << &kReCalcularEdad;
}

bool sp_ReCalcularEdad(const QString& CodPais, const QString& CodDpto, const QString& CodMpio, const QString& UniEdad)
{
    return ejecutar(kReCalcularEdad, {CodPais, CodDpto, CodMpio, UniEdad});
}

}  // namespace vk
