// The load of one recorded dose for the dose-detail window.
#include "DetallesAplicacion.h"

#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "ModGeneral.h"

namespace vk::ModUsrVacunacion {

namespace {

// Null and empty count alike as not filled, but a text of blanks counts as filled; the laboratory
// name below is therefore also compared with a single space.
bool lleno(const Fila& f, QStringView columna)
{
    return !f.esNulo(columna) && !f.texto(columna).isEmpty();
}

// The query must name its columns NOMBRE and CODIGO. The target is emptied before the result is
// returned, so a failed read does not leave the former entries in it.
bool lista(const QString& sql, const QVariantList& valores, ListaCodigos& destino)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    destino.clear();
    for (const Fila& f : filas)
        destino.append({f.texto(u"NOMBRE"), f.texto(u"CODIGO")});
    return ok;
}

bool contiene(const ListaCodigos& l, const QString& codigo)
{
    for (const auto& e : l)
        if (e.second == codigo)
            return true;
    return false;
}

}  // namespace

// Reads the dose's row first and then the lists its codes depend on, each from the code found
// before it. False means either a failed read, which is reported, or no such dose, which is not. A
// failure after the first read leaves `d` and `g` partly filled, so the caller must not use them
// after false.
bool TraerDetallesAplicacion(const QString& numDoc, const QString& tipoId, const QString& codVacuna, QString& fecha,
                             const QString& tipoApli, int numApli, DetallesAplicacion& d, DosisActual& g)
{
    const QString ubicacion = QStringLiteral("ModUsrVacunacion(TraerDetallesAplicacion)");
    const auto fallo = [&ubicacion] {
        Mostrar_Error(ubicacion);
        return false;
    };
    // Turns the card's date back into the stored form, as the query compares it as text:
    // "09/03/2024" becomes "2024/03/09". The cuts are by position, so a date of ten characters
    // must arrive day first; a shorter one goes through unchanged. `fecha` is a reference, so the
    // caller sees the new form even when no dose is found.
    if (fecha.size() >= 10)
        fecha = fecha.mid(6, 4) + QLatin1Char('/') + fecha.mid(3, 2) + QLatin1Char('/') + fecha.left(2);
    bool ok = true;
    // The vaccinator's name is looked up by its code alone: a code used at several
    // institutions gives one name, never several rows.
    const std::optional<Fila> fila = gConexion.primeraFila(
        QStringLiteral(
            "SELECT h.strCodPrestador, p.strNomPrestador, p.strCodPais, s.strNomPais, p.strCodDepto AS CodDepto,"
            " p.strCodMpio AS CodMpio, h.strFechaVacuna, v.strNomVacuna, h.strCodVacunador,"
            " (SELECT MIN(x.strNomVacunador) FROM tblVacunadores x WHERE x.strCodVacunador = h.strCodVacunador)"
            " AS strNomVacunador, h.strNomVacunador AS NomVacunador, h.strNomLab AS NomLab, h.strCodLote,"
            " h.strCodVia, i.strNomVia, h.strCodSitioAplicacion, t.strNomSitio, h.strCodBiol, h.logAplic,"
            " h.strObservaciones, h.strCodProducto AS Codigo_Jeringa, h.strLoteJer, h.strCodLabJer, h.strNomLabJer,"
            " h.strSectorJer, h.strSectorBiol"
            " FROM ((((tblHistoria_Vac h LEFT JOIN tblPrestador p ON h.strCodPrestador = p.strCodPrestador)"
            " LEFT JOIN tblPaises s ON s.strCodPais = p.strCodPais)"
            " LEFT JOIN tblVias i ON h.strCodVia = i.strCodVia)"
            " LEFT JOIN tblSitios t ON h.strCodSitioAplicacion = t.strCodSitio)"
            " INNER JOIN tblVacunas v ON h.strCodVacuna = v.strCodVacuna"
            " WHERE h.strNumDoc = ? AND h.strCodTipoId = ? AND h.strCodVacuna = ? AND h.strFechaVacuna = ?"
            " AND h.strCodTipoApli = ? AND h.intValorApli = ?"),
        {numDoc, tipoId, codVacuna, fecha, tipoApli, numApli}, &ok);
    if (!ok)
        return fallo();
    // No row leaves `d` and `g` untouched and shows no error.
    if (!fila)
        return false;
    const Fila& f = *fila;
    // Turns null into an empty text, so fields set through it are overwritten even when the row
    // has no value. Fields set under a lleno() test keep what they held.
    const auto de = [&f](QStringView c) { return lleno(f, c) ? f.texto(c) : QString(); };

    d.gHisCodIPS = de(u"strCodPrestador");
    d.gHisCodLote = de(u"strCodLote");
    d.gHisCodLab.clear();
    d.gHisCodJeringa = de(u"Codigo_Jeringa");
    g.gHisLoteJer = de(u"strLoteJer");
    g.gHisCodLabJer = de(u"strCodLabJer");
    g.gHisNomLabJer = de(u"strNomLabJer");
    g.gHisSectorJer = de(u"strSectorJer");
    g.gHisSectorBiol = de(u"strSectorBiol");
    g.gAplicacionConLote = g.gAplicacionHistorica = f.logico(u"logAplic");

    if (lleno(f, u"strNomPais"))
        d.cmbPais_H = f.texto(u"strNomPais");
    // Country, department and municipality are nested because each list is filtered by the codes
    // above it. The first missing code ends the descent, and the lists further down stay as `d`
    // brought them.
    if (!f.esNulo(u"strCodPais")) {
        const QString pais = f.texto(u"strCodPais");
        d.gHisCodPais = pais;
        if (lleno(f, u"CodDepto")) {
            const QString depto = f.texto(u"CodDepto");
            d.gHisCodDepto = depto;
            if (!lista(QStringLiteral("SELECT strNomDepto AS NOMBRE, strCodDepto AS CODIGO FROM tblDeptos"
                                      " WHERE strCodPais = ? ORDER BY strNomDepto"),
                       {pais}, d.deptos))
                return fallo();
            // The name to show is taken from the list by its code; a code the list lacks sets no
            // name.
            for (const auto& e : d.deptos)
                if (e.second == depto)
                    d.cmbDepto_H = e.first;
            d.gHisCodRegion = TraerRegion_deDepto(pais, depto);
            if (lleno(f, u"CodMpio")) {
                const QString mpio = f.texto(u"CodMpio");
                d.gHisCodMpio = mpio;
                if (!lista(QStringLiteral("SELECT strNomMpio AS NOMBRE, strCodMpio AS CODIGO FROM tblMpios"
                                          " WHERE strCodPais = ? AND strCodDepto = ? ORDER BY strNomMpio"),
                           {pais, depto}, d.mpios))
                    return fallo();
                for (const auto& e : d.mpios)
                    if (e.second == mpio)
                        d.cmbMpio_H = e.first;
                // Needs gHisCodRegion, so the region of the department must have been looked up
                // before this.
                d.gHisCodSubReg = TraerSubRegion_deMpio(pais, d.gHisCodRegion, depto, mpio);
                if (!lista(QStringLiteral("SELECT strNomPrestador AS NOMBRE, strCodPrestador AS CODIGO"
                                          " FROM tblPrestador WHERE strCodPais = ? AND strCodDepto = ?"
                                          " AND strCodMpio = ? AND logActiva = ?"),
                           {pais, depto, mpio, true}, d.ips))
                    return fallo();
                // Only codes are wanted here, but lista() reads two columns, so the query returns
                // the code under both names.
                ListaCodigos informan;
                if (!lista(QStringLiteral("SELECT strCodPrestador AS NOMBRE, strCodPrestador AS CODIGO"
                                          " FROM tblPrestador WHERE strCodPais = ? AND strCodDepto = ?"
                                          " AND strCodMpio = ? AND logInformanVac = ?"),
                           {pais, depto, mpio, true}, informan))
                    return fallo();
                d.codigosIps.clear();
                for (const auto& e : informan)
                    d.codigosIps << e.second;
            }
        }
    }
    // The institution's name is set only when the list of active ones has entries; whether it is
    // among them is not checked.
    if (lleno(f, u"strNomPrestador") && !d.ips.isEmpty())
        d.cmbIPS_H = f.texto(u"strNomPrestador");
    if (lleno(f, u"strCodPrestador")) {
        const QString codigo = f.texto(u"strCodPrestador");
        // codigosIps is filled only when a municipality was reached and has institutions with
        // logInformanVac set. Without codes to choose from, the flag asks for the plain text
        // field, whose value is set in either case.
        if (d.codigosIps.isEmpty())
            d.txtCodIPSEnLugarDeLista = true;
        else
            d.cmbCodIps_H = codigo;
        d.txtCodIPS = codigo;
        d.gHisCodIPS = codigo;
        if (!lista(QStringLiteral("SELECT strNomVacunador AS NOMBRE, strCodVacunador AS CODIGO FROM tblVacunadores"
                                  " WHERE strCodPrestador = ? ORDER BY strNomVacunador"),
                   {codigo}, d.vacunadores))
            return fallo();
    }

    const QString biol = de(u"strCodBiol");
    d.txtVacuna = f.texto(u"strNomVacuna");
    // Without a biological code no query runs, and `ok` is still true from the first read, so the
    // check below passes.
    d.txtBiologico = biol.isEmpty() ? QString()
                                    : gConexion
                                          .escalar(QStringLiteral("SELECT strNomBiol FROM tblBiologicos WHERE strCodBiol = ?"),
                                                   {biol}, &ok)
                                          .toString();
    if (!ok)
        return fallo();
    d.gHisCodVacuna = codVacuna;
    d.cmbVacuna_H = f.texto(u"strNomVacuna");
    if (!lista(QStringLiteral("SELECT b.strNomBiol AS NOMBRE, b.strCodBiol AS CODIGO FROM tblVacunaXBiol x"
                              " INNER JOIN tblBiologicos b ON x.strCodBiol = b.strCodBiol WHERE x.strCodVacuna = ?"
                              " ORDER BY b.strNomBiol"),
               {codVacuna}, d.biologicos))
        return fallo();
    if (!biol.isEmpty()) {
        // A recorded biological that is not linked to the vaccine cannot be chosen from the list,
        // so it is flagged to be shown as text and cmbBiol_H is not set.
        d.biologicoComoTexto = !contiene(d.biologicos, biol);
        if (!d.biologicoComoTexto)
            d.cmbBiol_H = d.txtBiologico;
    }
    g.gAplCodBiol = TraerCodigoProcXBiol(biol);
    if (!lista(QStringLiteral("SELECT v.strNomVia AS NOMBRE, v.strCodVia AS CODIGO FROM tblViasAplicacionVac a"
                              " INNER JOIN tblVias v ON a.strCodVia = v.strCodVia WHERE a.strCodVacuna = ?"
                              " ORDER BY v.strNomVia"),
               {biol}, d.vias))
        return fallo();

    const QString lab = de(u"NomLab");
    if (!lab.isEmpty() && lab != QLatin1String(" ")) {
        // The dose keeps the laboratory's name, so its code is searched by that name. An unknown
        // name is no failure: gHisCodLab stays empty from the clearing above, while gAplCodLab and
        // cmbLab keep what they held.
        const QString codLab =
            gConexion.escalar(QStringLiteral("SELECT strCodLab FROM tblLaboratorios WHERE strNomLab = ?"), {lab}, &ok)
                .toString();
        if (!ok)
            return fallo();
        if (!codLab.isEmpty()) {
            d.gHisCodLab = codLab;
            g.gAplCodLab = codLab;
            d.cmbLab = lab;
        }
    }
    if (lleno(f, u"strCodLote"))
        d.txtLote = f.texto(u"strCodLote");

    static const QHash<QString, QString> etiquetas{{QStringLiteral("D"), QStringLiteral("Dosis No.")},
                                                   {QStringLiteral("R"), QStringLiteral("Refuerzo No.")},
                                                   {QStringLiteral("A"), QStringLiteral("R.Nacido")}};
    // The type is matched exactly. "R" with number 2 gives the label "Refuerzo No." and the text
    // "2"; a type outside the table changes neither the label nor the application in `g`.
    if (etiquetas.contains(tipoApli)) {
        d.lblDosis_Ref = etiquetas.value(tipoApli);
        g.gAplTipoApli = tipoApli;
        g.gAplNumApli = numApli;
        d.txtDosis = QString::number(numApli);
    }

    const QString via = de(u"strCodVia");
    // The route is accepted only if it is in the list loaded above, so d.vias must be filled by
    // now. Otherwise neither the route nor the site is chosen and the sites are not read.
    if (!via.isEmpty() && contiene(d.vias, via)) {
        if (!lista(QStringLiteral("SELECT s.strNomSitio AS NOMBRE, s.strCodSitio AS CODIGO FROM tblSitiosXVia x"
                                  " INNER JOIN tblSitios s ON x.strCodSitio = s.strCodSitio WHERE x.strCodVia = ?"
                                  " ORDER BY s.strNomSitio"),
                   {via}, d.sitios))
            return fallo();
        if (lleno(f, u"strNomVia"))
            d.cmbVia_H = f.texto(u"strNomVia");
        // The site must in turn belong to the route's own sites; a recorded site outside them is
        // not selected.
        if (lleno(f, u"strNomSitio") && contiene(d.sitios, f.texto(u"strCodSitioAplicacion")))
            d.cmbSitioAplica_H = f.texto(u"strNomSitio");
    }
    if (!f.esNulo(u"strFechaVacuna")) {
        // These cuts rely on the year-first form made at the top: "2024/03/09" gives "2024", "03"
        // and "09". The query matched on this same text, so it stands for the stored date.
        d.txtAno_Historia = fecha.left(4);
        d.txtMes_Historia = fecha.mid(5, 2);
        d.txtDia_Historia = fecha.mid(8, 2);
    }
    // The name found by the vaccinator's code goes first; the one written with the dose serves
    // when the code finds none.
    if (lleno(f, u"strNomVacunador"))
        d.cmbVacunador_H = f.texto(u"strNomVacunador");
    else if (lleno(f, u"NomVacunador"))
        d.cmbVacunador_H = f.texto(u"NomVacunador");
    d.txtObserva = de(u"strObservaciones");
    return true;
}

}  // namespace vk::ModUsrVacunacion
