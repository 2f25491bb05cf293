/*
 * Turns a report request into the report file, row selection, title and caption formulas that the
 * report control needs. ajustesIniciales maps report numbers to the functions here, and a function
 * registered under several numbers branches on p.numero. Captions go to numbered formula slots as
 * name = 'value' texts, while row filters go to the Seleccion as expressions. The person reports
 * call Filtros_Usuarios, which starts the selection and fills the common captions, and then add
 * their own clauses and use slots it leaves free, so that call must precede their additions. The
 * date set through fijarHoyReportes is kept between calls and decides how citas splits open
 * appointments.
 */
#include "AjustesReportes.h"

#include "ResumenesReportes.h"
#include "reportes/ControlReporte.h"

namespace vk {

using namespace reportes;

namespace {

// Keeps the date that stands for today in a function-local static, shared by fijarHoyReportes,
// which writes it, and citas, which reads it. A default QDate is invalid, and citas takes that to
// mean that no date was fixed and uses the system date.
QDate& hoyFijado()
{
    static QDate d;
    return d;
}

// Closes the quote that the caller's prefix has opened: the prefix "PAIS = '" with the value X
// gives PAIS = 'X'. A prefix passed here must therefore end in an apostrophe, and one for a bare
// number must not go through this function.
QString asignar(const QString& nombre, const QString& valor)
{
    return nombre + valor + QLatin1Char('\'');
}

using formulas::archivo;
using formulas::cmp;

// Ranks the unit codes for condicionEdad. The codes run opposite to length, "3" for days and "1"
// for years, so comparing the codes themselves would reverse the order. Any other text, an empty
// one included, gives 0, which keeps condicionEdad off its path for groups that span units.
int rango(const QString& unidad)
{
    // days below months below years
    return unidad == QLatin1String("3") ? 1 : unidad == QLatin1String("2") ? 2 : unidad == QLatin1String("1") ? 3 : 0;
}

// The sex and pregnancy clauses of an age group.
void sexoYEmbarazo(Seleccion& s, const GrupoEdadElegido& g, const QString& tablaSexo, const QString& tablaEmbarazo,
                   bool blancoFinal)
{
    // The two tables are separate parameters because report 19 takes the sex from tblRips_Usuarios
    // and the pregnancy flag from tblRips_Procedim, while the other callers pass tblUsuarios for
    // both. A group whose sex is neither F nor M adds no clause at all, and its pregnancy value is
    // then not looked at.
    if (g.sexo == QLatin1String("F")) {
        s.agregar(cmp(tablaSexo, QStringLiteral("strSexo"), QStringLiteral("F"), QStringLiteral(" =")));
        // Pregnancy is tested only inside the F branch. S keeps pregnant women, N keeps those who
        // are not, and any other value leaves women of both kinds in.
        if (g.embarazo == QLatin1String("S")) {
            Expresion e = igual(campo(tablaEmbarazo, QStringLiteral("logEmbarazada")), logico(true, QStringLiteral("true")),
                                QStringLiteral(" = "));
            // blancoFinal changes only the spacing after this clause, not which rows it keeps.
            s.agregar(blancoFinal ? e.conBlancos(QString(), QStringLiteral(" ")) : e);
        } else if (g.embarazo == QLatin1String("N")) {
            s.agregar(igual(campo(tablaEmbarazo, QStringLiteral("logEmbarazada")), logico(false, QStringLiteral("false")),
                            QStringLiteral(" = ")));
        }
    } else if (g.sexo == QLatin1String("M")) {
        s.agregar(cmp(tablaSexo, QStringLiteral("strSexo"), QStringLiteral("M"), QStringLiteral(" =")));
    }
}

QString textoPeriodo(const PeticionReporte& p)
{
    return QStringLiteral("DESDE ") + p.fechaIni() + QStringLiteral(" HASTA ") + p.fechaFin();
}

void activos(const PeticionReporte& p, Seleccion& s)
{
    // The request codes the state the other way round from the column: activos 0 asks for
    // logUsrActivo true, and any other value asks for false. The clause is added whatever the
    // value, so the callers of this function get active or inactive users, not both together.
    s.agregar(igual(campo(QStringLiteral("tblUsuarios"), QStringLiteral("logUsrActivo")), logico(p.activos == 0),
                    QStringLiteral(" =")));
}

// ------------------------------------------------------------------ 12, 13, 14 "Datos", 16, 17

// The place-caption cascade: PAIS always, then each level while its list shows a name.
void cascada(const PeticionReporte& p, ControlReporte& c, bool puertaRegion, const QString& depto = QStringLiteral("DPTO = '"))
{
    // Each place level has a fixed slot here, from PAIS in 3 to AREA in 8, so a level that is
    // missing leaves its slot unwritten instead of moving the later ones up. With country,
    // department and municipality showing and no locality, slots 3, 4 and 5 are written, and 6 too
    // if a zone is chosen.
    c.fijarFormula(3, asignar(QStringLiteral("PAIS = '"), p.nombre(QStringLiteral("cmbPais"))));
    // With puertaRegion set, a region list that shows no name stops the cascade after the country,
    // even if a department is showing. poblacionVacunada passes false, so there the department
    // depends on its own list alone.
    if (puertaRegion && !p.muestra(QStringLiteral("cmbRegiones")))
        return;
    if (!p.muestra(QStringLiteral("cmbDepto")))
        return;
    c.fijarFormula(4, asignar(depto, p.nombre(QStringLiteral("cmbDepto"))));
    if (!p.muestra(QStringLiteral("cmbMpio")))
        return;
    c.fijarFormula(5, asignar(QStringLiteral("MPIO = '"), p.nombre(QStringLiteral("cmbMpio"))));
    // The zone is captioned only once a municipality shows, but it does not gate the locality
    // below it. A zone other than U or R leaves slot 6 unwritten and the cascade goes on.
    if (p.zona == QLatin1String("U"))
        c.fijarFormula(6, QStringLiteral("ZONA = 'URBANA'"));
    else if (p.zona == QLatin1String("R"))
        c.fijarFormula(6, QStringLiteral("ZONA = 'RURAL'"));
    if (!p.muestra(QStringLiteral("cmbLocali")))
        return;
    c.fijarFormula(7, asignar(QStringLiteral("LOCALIDAD = '"), p.nombre(QStringLiteral("cmbLocali"))));
    if (p.muestra(QStringLiteral("cmbArea")))
        c.fijarFormula(8, asignar(QStringLiteral("AREA = '"), p.nombre(QStringLiteral("cmbArea"))));
}

// Writes the regime and, nested under it, the administrator: an administrator that shows without a
// regime gets no caption. Slots 9 and 10 follow directly after the last slot of cascada, so the
// two functions can serve the same report without overwriting each other.
void regimenYAdmin(const PeticionReporte& p, ControlReporte& c)
{
    if (!p.muestra(QStringLiteral("cmbRegimen")))
        return;
    c.fijarFormula(9, asignar(QStringLiteral("REGIMEN = '"), p.nombre(QStringLiteral("cmbRegimen"))));
    if (p.muestra(QStringLiteral("cmbEPS")))
        c.fijarFormula(10, asignar(QStringLiteral("ADMIN = '"), p.nombre(QStringLiteral("cmbEPS"))));
}

void coberturas(const PeticionReporte& p, ControlReporte& c)
{
    // Report 12 is the detail and 13 the summary. They share the captions and differ in the file
    // and in the row filter below.
    const bool detalle = p.numero == 12;
    c.fijarArchivo(detalle ? archivo("rpCobertura_Detalle.rpt") : archivo("rpCobertura_resumen.rpt"));
    // Only the detail narrows rpt_Coberturas to the rows whose strGUI equals p.usuario. For the
    // summary no selection is set here.
    if (detalle)
        c.seleccion().fijar(cmp(QStringLiteral("rpt_Coberturas"), QStringLiteral("strGUI"), p.usuario, QStringLiteral(" ="))
                                .conBlancos(QStringLiteral(" ")));
    c.fijarFormula(2, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    cascada(p, c, true);
    regimenYAdmin(p, c);
    // Ethnicity and population group are tested by their code, with 0 meaning none chosen, whereas
    // the conglomerate goes by whether its list shows a name.
    if (p.etnia != 0)
        c.fijarFormula(11, asignar(QStringLiteral("ETNIA='"), p.nombre(QStringLiteral("cmbEtnia"))));
    if (p.muestra(QStringLiteral("cmbConglomerado")))
        c.fijarFormula(12, asignar(QStringLiteral("CONGLOMERADO = '"), p.nombre(QStringLiteral("cmbConglomerado"))));
    if (p.grupoPob != 0)
        c.fijarFormula(17, asignar(QStringLiteral("GRUPOPOB='"), p.nombre(QStringLiteral("cmbGrupoPob"))));
}

void esquemasAdecuados(const PeticionReporte& p, ControlReporte& c)
{
    if (p.formaRep == 1)
        return;  // the chart form draws instead
    // Forms 2 and 3 list users instead of schemes, so they build on Filtros_Usuarios and the
    // rpUsuarios file and return before the summary below. The remaining forms, apart from 1, fall
    // through to that summary.
    if (p.formaRep == 2 || p.formaRep == 3) {
        c.fijarTitulo(p.institucion);
        // Filtros_Usuarios starts the selection with fijar, so the activity and scheme clauses
        // have to be added after it.
        Filtros_Usuarios(p, c);
        Seleccion& s = c.seleccion();
        activos(p, s);
        if (p.muestra(QStringLiteral("cmbGrupoEdad_Ter")))
            c.fijarFormula(13, asignar(QStringLiteral("LBL_GRUPOEDAD = '"), p.nombre(QStringLiteral("cmbGrupoEdad_Ter"))));
        // One flag drives both the filter and the subtitle: form 2 keeps users with
        // logEsquemaCompleto true, form 3 those with it false. Keep the two uses together, or the
        // heading will no longer match the rows.
        const bool si = p.formaRep == 2;
        s.agregar(igual(campo(QStringLiteral("tblUsuarios"), QStringLiteral("logEsquemaCompleto")), logico(si),
                        QStringLiteral(" =")));
        c.fijarFormula(16, si ? QStringLiteral("SUBTITULO='USUARIOS QUE HAN TERMINADO ESQUEMA'")
                              : QStringLiteral("SUBTITULO='USUARIOS QUE NO HAN TERMINADO ESQUEMA'"));
        // Slot 19 is used here because Filtros_Usuarios has its own conglomerate caption, under
        // the same label, in slot 11.
        if (p.muestra(QStringLiteral("cmbConglomerado")))
            c.fijarFormula(19, asignar(QStringLiteral("lbl_CONGLOMERADO = '"), p.nombre(QStringLiteral("cmbConglomerado"))));
        c.fijarArchivo(archivo("rpUsuarios.rpt"));
        return;
    }
    c.fijarArchivo(archivo("rpesquemas_adecuados.rpt"));
    // The summary is limited to an age group only when the list shows one; otherwise no selection
    // is set here and no clause restricts the rows.
    if (p.muestra(QStringLiteral("cmbGrupoEdad_Ter")))
        c.seleccion().fijar(cmp(QStringLiteral("rpt_EsquemasAdecuados"), QStringLiteral("CODIGO_GRUPOEDAD"),
                                p.grupoEdad.codigo, QStringLiteral(" ="))
                                .conBlancos(QStringLiteral(" ")));
    c.fijarFormula(2, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    cascada(p, c, true);
    regimenYAdmin(p, c);
    // Ethnicity and conglomerate sit one slot further on than in coberturas, 12 and 13 against 11
    // and 12. The numbers belong to this report and cannot be copied from one function to the
    // other.
    if (p.etnia != 0)
        c.fijarFormula(12, asignar(QStringLiteral("ETNIA='"), p.nombre(QStringLiteral("cmbEtnia"))));
    if (p.muestra(QStringLiteral("cmbConglomerado")))
        c.fijarFormula(13, asignar(QStringLiteral("CONGLOMERADO = '"), p.nombre(QStringLiteral("cmbConglomerado"))));
    if (p.grupoPob != 0)
        c.fijarFormula(17, asignar(QStringLiteral("GRUPOPOB='"), p.nombre(QStringLiteral("cmbGrupoPob"))));
}

void poblacionVacunada(const PeticionReporte& p, ControlReporte& c)
{
    // Report 16 is the unvaccinated list and 17 the vaccinated one; they differ only in the file.
    // No selection is set here, so the choices made in the request reach this part of the report
    // as captions alone.
    c.fijarArchivo(p.numero == 16 ? archivo("rpPob_SinVacunar.rpt") : archivo("rppob_vacunada.rpt"));
    c.fijarFormula(1, asignar(QStringLiteral("GRUPO_EDAD = '"), p.nombre(QStringLiteral("cmbGrupoEdadXVac"))));
    c.fijarFormula(2, asignar(QStringLiteral("VACUNA = '"), p.nombre(QStringLiteral("cmbVac"))));
    cascada(p, c, false);
    regimenYAdmin(p, c);
    if (p.muestra(QStringLiteral("cmbConglomerado")))
        c.fijarFormula(11, asignar(QStringLiteral("CONGLOMERADO = '"), p.nombre(QStringLiteral("cmbConglomerado"))));
    // The institution goes to slot 12 here because slots 1 and 2 hold the age group and the
    // vaccine. In the coverage reports it is in slot 2.
    c.fijarFormula(12, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
}

// ------------------------------------------------------------------ 15, 18, 21, 22, 111 to 114

void poblacionActiva(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarTitulo(p.institucion);
    // The common filters come before activos, which appends to the selection they start. The age
    // group caption and clause, if a group is chosen, also come from that call.
    Filtros_Usuarios(p, c);
    activos(p, c.seleccion());
    // slot 14 keeps the age group: the ethnicity already reaches the report in slot 12
    if (p.muestra(QStringLiteral("cmbGrupoPob")))
        c.fijarFormula(15, asignar(QStringLiteral("lbl_GRUPO_POB = '"), p.nombre(QStringLiteral("cmbGrupoPob"))));
    c.fijarArchivo(archivo("rppob_activa.rpt"));
}

void embarazadas(const PeticionReporte& p, ControlReporte& c)
{
    // For report 18 Filtros_Usuarios returns before it reaches the age group, so slot 14 is left
    // free and the ethnicity caption below can use it. If that early return were removed, an age
    // caption written there would be overwritten by the ethnicity.
    Filtros_Usuarios(p, c);
    c.fijarTitulo(p.institucion);
    // the subtitle has a slot of its own: the country caption no longer covers it
    c.fijarFormula(16, QStringLiteral("SUBTITULO='GESTANTES'"));
    Seleccion& s = c.seleccion();
    const QString t = QStringLiteral("tblUsuarios");
    s.agregar(igual(campo(t, QStringLiteral("logEmbarazada")), logico(true), QStringLiteral(" ="))
                  .conBlancos(QString(), QStringLiteral(" ")));
    // The sex, pregnancy and activity conditions are fixed for this report: p.activos is not
    // consulted, so inactive users do not appear whatever the request says.
    s.agregar(cmp(t, QStringLiteral("strSexo"), QStringLiteral("F")));
    s.agregar(igual(campo(t, QStringLiteral("logUsrActivo")), logico(true), QStringLiteral(" = ")));
    s.agregar(cmp(t, QStringLiteral("strCodPais"), p.pais));
    // An empty box adds no clause. Otherwise the text is trimmed and compared as a number, so " 4
    // " keeps the rows whose intMesesEmb equals 4.
    if (!p.mesesEmb.isEmpty())
        s.agregar(igual(campo(t, QStringLiteral("intMesesEmb")), numero(qint64(p.mesesEmb.trimmed().toInt())),
                        QStringLiteral(" = ")));
    if (p.muestra(QStringLiteral("cmbEtnia")))
        c.fijarFormula(14, asignar(QStringLiteral("lbl_ETNIA = '"), p.nombre(QStringLiteral("cmbEtnia"))));
    if (p.muestra(QStringLiteral("cmbGrupoPob")))
        c.fijarFormula(15, asignar(QStringLiteral("lbl_GRUPO_POB = '"), p.nombre(QStringLiteral("cmbGrupoPob"))));
    c.fijarFormula(1, asignar(QStringLiteral("lbl_PAIS='"), p.nombre(QStringLiteral("cmbPais"))));
    c.fijarArchivo(archivo("rpEmbarazadas.rpt"));
}

void listasPersonas(const PeticionReporte& p, ControlReporte& c)
{
    // Serves five person lists: 21 and 111 filter by birth date, 112 by entry date, 113 by update
    // date, and 114 has no period. All of them start from the same user filters and the same
    // active or inactive clause.
    c.fijarTitulo(p.institucion);
    Filtros_Usuarios(p, c);
    Seleccion& s = c.seleccion();
    activos(p, s);
    const QString t = QStringLiteral("tblUsuarios");
    // the start caption takes a slot the person-list captions leave free
    constexpr int kSlotDesde = 13;
    // Adds a closed date range on one column together with its two captions, so rows and heading
    // come from the same dates. Both ends are included, and the limits are passed as text. The
    // leading words come from the caller, and the closing caption goes to slot 15.
    auto periodo = [&](const char* columna, const char* palabra) {
        const QString col = QString::fromUtf8(columna);
        s.agregar(cmp(t, col, p.fechaIni(), QStringLiteral(" >= ")));
        s.agregar(cmp(t, col, p.fechaFin(), QStringLiteral(" <= ")));
        c.fijarFormula(kSlotDesde, asignar(QStringLiteral("lbl_Desde='"), QString::fromUtf8(palabra) + p.fechaIni()));
        c.fijarFormula(15, asignar(QStringLiteral("lbl_Hasta='"), QStringLiteral("HASTA ") + p.fechaFin()));
    };
    switch (p.numero) {
    case 21: case 111:
        // Birth dates can be given in full, as month and year, or as a year alone, and the
        // branches go from the most exact to the least. If the boxes fit none of these shapes, for
        // example a month without a year, no birth clause or caption is added and the list covers
        // all birth dates.
        if (!p.fechaIni().isEmpty()) {
            periodo("dtmFecNac", "NACIDOS DESDE ");
        } else if (p.diaIni.isEmpty() && !p.mesIni.isEmpty() && !p.anoIni.isEmpty()) {
            // The month is matched on the first seven characters of the date text. With year 2015
            // and month 03 the text is 2015/03, which keeps 2015/03/01 and 2015/03/31 and leaves
            // out 2015/04/01.
            const QString mes = p.anoIni + QLatin1Char('/') + p.mesIni;
            s.agregar(igual(mid(campo(t, QStringLiteral("dtmFecNac")), 1, 7, QStringLiteral("MID")), texto(mes),
                            QStringLiteral(" = ")));
            c.fijarFormula(kSlotDesde, asignar(QStringLiteral("lbl_Desde='"), QStringLiteral("NACIDOS EN ") + mes));
        } else if (p.diaIni.isEmpty() && p.mesIni.isEmpty() && !p.anoIni.isEmpty()) {
            // A year alone is matched on the first four characters, so 2015 keeps every birth date
            // in that year.
            s.agregar(igual(mid(campo(t, QStringLiteral("dtmFecNac")), 1, 4, QStringLiteral("MID")), texto(p.anoIni),
                            QStringLiteral(" = ")));
            c.fijarFormula(kSlotDesde, asignar(QStringLiteral("lbl_Desde='"), QStringLiteral("NACIDOS EN ") + p.anoIni));
        }
        break;
    case 112:
        periodo("dtmFechIngreso", "INGRESADOS DESDE ");
        break;
    case 113:
        periodo("dtmFechAct", "ACTUALIZADOS DESDE ");
        break;
    // Report 114 ends up here: it takes no period, and slots 13 and 15 are not written by this
    // function.
    default:
        break;
    }
    // Report 21 has its own subtitle and file and leaves at this point; otherwise the code below
    // would replace its subtitle with the one for active or inactive users.
    if (p.numero == 21) {
        c.fijarFormula(16, QStringLiteral("SUBTITULO='RESPONSABLES DE USUARIOS'"));
        c.fijarArchivo(archivo("rpResponsables_Usuarios.rpt"));
        return;
    }
    // The tail has a leading blank and no quote, because it is placed between the subtitle text
    // and the closing apostrophe. For 114 with active users the result is SUBTITULO='USUARIOS
    // ACTIVOS SIN HISTORIA DE VACUNACION'.
    const QString cola = p.numero == 114 ? QStringLiteral(" SIN HISTORIA DE VACUNACION") : QString();
    if (p.activos == 0)
        c.fijarFormula(16, QStringLiteral("SUBTITULO='USUARIOS ACTIVOS") + cola + QLatin1Char('\''));
    else if (p.activos == 1)
        c.fijarFormula(16, QStringLiteral("SUBTITULO='USUARIOS INACTIVOS") + cola + QLatin1Char('\''));
    c.fijarArchivo(p.numero == 114 ? archivo("rpUsuarios_SinHistorias.rpt") : archivo("rpUsuarios.rpt"));
}

void contraindicaciones(const PeticionReporte& p, ControlReporte& c)
{
    // For report 22 Filtros_Usuarios stops after place, zone, regime and administrator, so
    // conglomerate, ethnicity, population group and age do not limit this list.
    Filtros_Usuarios(p, c);
    // Without a chosen contraindication no event clause is added, and the list covers all those of
    // the selected users.
    if (p.muestra(QStringLiteral("cmbContrain")))
        c.seleccion().agregar(igual(campo(QStringLiteral("tblContrainPreca"), QStringLiteral("strCodEvento"),
                                          QStringLiteral(" ")),
                                    texto(p.evento), QStringLiteral(" =")));
    c.fijarArchivo(archivo("rpContra_USr.rpt"));
}

// ------------------------------------------------------------------ 19 and 20

void registroVacunacion(const PeticionReporte& p, ControlReporte& c)
{
    const QString t = QStringLiteral("tblRips_Procedim");
    Seleccion& s = c.seleccion();
    // This report does not go through Filtros_Usuarios. It starts from the institution and filters
    // mostly on tblRips_Procedim, so department and municipality appear further down as captions
    // only.
    s.fijar(cmp(t, QStringLiteral("strCodPrestador"), p.ips));
    if (p.muestra(QStringLiteral("cmbRegimen"))) {
        s.agregar(cmp(t, QStringLiteral("strCodTipoUsr"), p.tipoUsr, QStringLiteral(" =")));
        if (p.muestra(QStringLiteral("cmbEPS")))
            s.agregar(cmp(t, QStringLiteral("strCodadmin"), p.admin, QStringLiteral(" =")));
    }
    // The procedure date is converted from day-first to year-first before it is compared as text
    // with the limits. In day-first form 31/01/2020 would sort after 01/12/2020, and the range
    // would pick the wrong days.
    const Expresion fecha = fechaDMAComoAMD(campo(t, QStringLiteral("strFechaProc")));
    s.agregar(parentesis(y(mayorIgual(fecha, texto(p.fechaIni()), QStringLiteral(" >= ")),
                           menorIgual(fecha, texto(p.fechaFin()), QStringLiteral(" <= ")))));
    if (!p.grupoEdad.vacio()) {
        // The third argument asks for the form that brackets each bound with its unit. It changes
        // the grouping of the text and not the ages that match.
        s.agregar(condicionEdad(t, p.grupoEdad, true));
        sexoYEmbarazo(s, p.grupoEdad, QStringLiteral("tblRips_Usuarios"), t, true);
    }
    if (p.muestra(QStringLiteral("cmbBiol")))
        s.agregar(cmp(t, QStringLiteral("CodBiol"), p.tipoInsumo));
    if (p.muestra(QStringLiteral("cmbVac")))
        s.agregar(cmp(t, QStringLiteral("CodVac"), p.vacuna));
    // The application number counts only while an application type shows. A type that shows a name
    // but has an empty code adds no type clause, yet the number below it is still applied, and the
    // captions in slots 9 and 10 are still written.
    if (p.muestra(QStringLiteral("cmbTipoAplic"))) {
        if (!p.tipoAplic.isEmpty())
            s.agregar(cmp(t, QStringLiteral("TipoAplic"), p.tipoAplic));
        if (p.muestra(QStringLiteral("cmbNumAplic")))
            s.agregar(igual(campo(t, QStringLiteral("NumAplic")), numero(p.numAplic.trimmed()), QStringLiteral(" =")));
    }
    if (p.muestra(QStringLiteral("cmbConglomerado")))
        s.agregar(cmp(t, QStringLiteral("strCodConglomerado"), p.conglomerado, QStringLiteral(" =")));
    if (p.muestra(QStringLiteral("cmbEtnia")))
        s.agregar(igual(campo(t, QStringLiteral("strCodEtnia")), numero(qint64(p.etnia)), QStringLiteral(" =")));
    if (p.muestra(QStringLiteral("cmbGrupoPob")))
        s.agregar(igual(campo(t, QStringLiteral("strCodGrupoPob")), numero(qint64(p.grupoPob)), QStringLiteral(" =")));
    if (p.muestra(QStringLiteral("cmbVacunador")))
        s.agregar(cmp(t, QStringLiteral("strNomVacunador"), p.vacunador, QStringLiteral(" =")));

    // Shortens the captions whose value is the name shown in a list. The prefix must end in the
    // opening apostrophe, since asignar adds only the closing one.
    auto f = [&](int slot, const char* nombre, const QString& lista) {
        c.fijarFormula(slot, asignar(QString::fromUtf8(nombre), p.nombre(lista)));
    };
    f(1, "lbl_PAIS = '", QStringLiteral("cmbPais"));
    f(2, "lbl_DPTO = '", QStringLiteral("cmbDepto"));
    f(3, "lbl_MPIO = '", QStringLiteral("cmbMpio"));
    f(4, "lbl_IPS = '", QStringLiteral("cmbIPS"));
    // The captions from here on repeat the conditions used for the clauses above. When one of the
    // two tests changes, the other must change as well, or the heading will announce a filter that
    // is not applied.
    if (p.muestra(QStringLiteral("cmbRegimen"))) {
        f(5, "lbl_REGIMEN = '", QStringLiteral("cmbRegimen"));
        if (p.muestra(QStringLiteral("cmbEPS")))
            f(6, "lbl_ADMIN = '", QStringLiteral("cmbEPS"));
    }
    if (p.muestra(QStringLiteral("cmbBiol")))
        f(7, "lbl_BIOLOGICO = '", QStringLiteral("cmbBiol"));
    if (p.muestra(QStringLiteral("cmbVac")))
        f(8, "lbl_VACUNA = '", QStringLiteral("cmbVac"));
    if (p.muestra(QStringLiteral("cmbTipoAplic"))) {
        f(9, "lbl_TIPOAPLIC = '", QStringLiteral("cmbTipoAplic"));
        if (p.muestra(QStringLiteral("cmbNumAplic")))
            f(10, "lbl_NUMAPLIC = '", QStringLiteral("cmbNumAplic"));
    }
    c.fijarFormula(11, asignar(QStringLiteral("lbl_PERIODO = '"), textoPeriodo(p)));
    c.fijarFormula(12, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    if (p.muestra(QStringLiteral("cmbConglomerado")))
        f(13, "lbl_CONGLOMERADO = '", QStringLiteral("cmbConglomerado"));
    if (p.muestra(QStringLiteral("cmbEtnia")))
        f(14, "lbl_ETNIA = '", QStringLiteral("cmbEtnia"));
    if (!p.grupoEdad.vacio())
        c.fijarFormula(15, asignar(QStringLiteral("lbl_GrupoEdad='"), p.grupoEdad.nombre));
    if (p.muestra(QStringLiteral("cmbGrupoPob")))
        f(17, "lbl_GRUPOPOB = '", QStringLiteral("cmbGrupoPob"));
    // Slot 18 is written in both cases, with an empty text when no vaccinator shows. The other
    // optional captions of this report are simply left out.
    c.fijarFormula(18, p.muestra(QStringLiteral("cmbVacunador"))
                           ? asignar(QStringLiteral("lbl_VACUNADOR = '"), p.nombre(QStringLiteral("cmbVacunador")))
                           : QString());
    c.fijarArchivo(archivo("rpRIPS.rpt"));
}

void citas(const PeticionReporte& p, ControlReporte& c)
{
    const QString tc = QStringLiteral("tblCitas");
    const QString tu = QStringLiteral("tblUsuarios");
    Seleccion& s = c.seleccion();
    // The appointments filter mixes two tables: country, department, municipality, institution,
    // dates and vaccine are tested on tblCitas, and the personal data on tblUsuarios. Most levels
    // are decided by whether their code is empty, not by what the list shows.
    s.fijar(cmp(tc, QStringLiteral("strCodPais"), p.pais).conBlancos(QStringLiteral(" ")));
    c.fijarFormula(2, asignar(QStringLiteral("PAIS = '"), p.nombre(QStringLiteral("cmbPais"))));
    if (!p.depto.isEmpty()) {
        s.agregar(cmp(tc, QStringLiteral("strCodDepto"), p.depto));
        c.fijarFormula(3, asignar(QStringLiteral("DEPTO = '"), p.nombre(QStringLiteral("cmbDepto"))));
        if (!p.mpio.isEmpty()) {
            s.agregar(cmp(tc, QStringLiteral("strCodMpio"), p.mpio));
            c.fijarFormula(4, asignar(QStringLiteral("MPIO = '"), p.nombre(QStringLiteral("cmbMpio"))));
            // The institution needs a municipality, and that needs a department. Zone and locality
            // below need only the department, so they still apply when no municipality is chosen.
            if (!p.ips.isEmpty()) {
                s.agregar(cmp(tc, QStringLiteral("strCodPrestador"), p.ips));
                c.fijarFormula(1, asignar(QStringLiteral("IPS = '"), p.nombre(QStringLiteral("cmbIPS"))));
            }
        }
        if (p.zona == QLatin1String("U")) {
            s.agregar(cmp(tu, QStringLiteral("strZona"), QStringLiteral("U")));
            c.fijarFormula(5, QStringLiteral("ZONA = 'URBANA'"));
        } else if (p.zona == QLatin1String("R")) {
            s.agregar(cmp(tu, QStringLiteral("strZona"), QStringLiteral("R")));
            c.fijarFormula(5, QStringLiteral("ZONA = 'RURAL'"));
        } else {
            // With no zone chosen the heading says both, and no clause is added. This caption too
            // is written only under a department.
            c.fijarFormula(5, QStringLiteral("ZONA = 'URBANA Y RURAL'"));
        }
        if (!p.locali.isEmpty()) {
            s.agregar(cmp(tu, QStringLiteral("strCodLocali"), p.locali));
            c.fijarFormula(6, asignar(QStringLiteral("LOCALI = '"), p.nombre(QStringLiteral("cmbLocali"))));
            if (!p.area.isEmpty()) {
                s.agregar(cmp(tu, QStringLiteral("strCodArea"), p.area));
                c.fijarFormula(7, asignar(QStringLiteral("AREA = '"), p.nombre(QStringLiteral("cmbArea"))));
            }
        }
    }
    if (!p.tipoUsr.isEmpty()) {
        s.agregar(cmp(tu, QStringLiteral("strCodTipoUsr"), p.tipoUsr));
        c.fijarFormula(8, asignar(QStringLiteral("REGIMEN = '"), p.nombre(QStringLiteral("cmbRegimen"))));
        if (!p.admin.isEmpty()) {
            s.agregar(cmp(tu, QStringLiteral("strCodadmin"), p.admin));
            c.fijarFormula(9, asignar(QStringLiteral("ADMINISTRADORA = '"), p.nombre(QStringLiteral("cmbEPS"))));
        }
    }
    if (!p.conglomerado.isEmpty()) {
        s.agregar(cmp(tu, QStringLiteral("strCodConglomerado"), p.conglomerado));
        c.fijarFormula(10, asignar(QStringLiteral("CONGLOMERADO='"), p.nombre(QStringLiteral("cmbConglomerado"))));
    }
    if (p.etnia != 0) {
        s.agregar(cmp(tu, QStringLiteral("strCodEtnia"), QString::number(p.etnia)));
        c.fijarFormula(11, asignar(QStringLiteral("ATN_ESPECIAL='"), p.nombre(QStringLiteral("cmbEtnia"))));
    }
    if (p.grupoPob != 0) {
        s.agregar(cmp(tu, QStringLiteral("strCodGrupoPob"), QString::number(p.grupoPob)));
        c.fijarFormula(17, asignar(QStringLiteral("GRUPO_POB='"), p.nombre(QStringLiteral("cmbGrupoPob"))));
    }
    if (!p.grupoEdad.vacio()) {
        // The default grouping is used here, and tblUsuarios serves for age, sex and pregnancy
        // alike, unlike in registroVacunacion.
        s.agregar(condicionEdad(tu, p.grupoEdad));
        sexoYEmbarazo(s, p.grupoEdad, tu, tu, false);
        c.fijarFormula(12, asignar(QStringLiteral("GRUPO_EDAD='"), p.grupoEdad.nombre));
    }
    // The start date alone decides whether the period applies; the end date is then used as it
    // comes.
    if (!p.fechaIni().isEmpty()) {
        s.agregar(cmp(tc, QStringLiteral("dtmFechaCita"), p.fechaIni(), QStringLiteral(" >=")));
        s.agregar(cmp(tc, QStringLiteral("dtmFechaCita"), p.fechaFin(), QStringLiteral(" <=")));
        c.fijarFormula(13, asignar(QStringLiteral("FECHA_INI='"), QStringLiteral("DESDE ") + p.fechaIni()));
        c.fijarFormula(14, asignar(QStringLiteral("FECHA_FIN='"), QStringLiteral("HASTA ") + p.fechaFin()));
    }
    // A date fixed through fijarHoyReportes wins over the system clock, which makes the split
    // between pending and missed appointments repeatable.
    const QDate d = hoyFijado().isValid() ? hoyFijado() : QDate::currentDate();
    // Year first with padded month and day, so that comparing it as text with dtmFechaCita follows
    // the order of the calendar.
    const QString hoy = d.toString(QStringLiteral("yyyy/MM/dd"));
    // An appointment counts as fulfilled when dtmFechaCumplida has a value. Unfulfilled ones are
    // pending from today on and missed before today. With today at 2020/03/10, an open appointment
    // for 2020/03/10 is pending and one for 2020/03/09 is missed. State 0 adds no clause.
    switch (p.tipoU) {
    case 1:
        s.agregar(cmp(tc, QStringLiteral("dtmFechaCumplida"), QString()));
        s.agregar(cmp(tc, QStringLiteral("dtmFechaCita"), hoy, QStringLiteral(" >=")));
        break;
    case 2:
        s.agregar(distinto(campo(tc, QStringLiteral("dtmFechaCumplida")), texto(QString()), QStringLiteral(" <> ")));
        break;
    case 3:
        s.agregar(cmp(tc, QStringLiteral("dtmFechaCumplida"), QString()));
        s.agregar(menor(campo(tc, QStringLiteral("dtmFechaCita")), texto(hoy), QStringLiteral(" <")));
        break;
    default:
        break;
    }
    // The position in this table is the tipoU value used in the switch above, so the two must keep
    // the same order. The range test below protects the index, and a value outside 0 to 3 gets
    // neither a title nor a state clause.
    static const char* titulos[] = {"TODAS", "PENDIENTES", "CUMPLIDAS", "INCUMPLIDAS"};
    if (p.tipoU >= 0 && p.tipoU <= 3)
        c.fijarFormula(15, QStringLiteral("TITULO = 'CITAS - ") + QString::fromLatin1(titulos[p.tipoU]) +
                               QLatin1Char('\''));
    if (p.muestra(QStringLiteral("cmbVac")))
        s.agregar(cmp(tc, QStringLiteral("strCodVacuna"), p.vacuna));
    c.fijarFormula(16, asignar(QStringLiteral("ENTIDAD = '"), p.institucion));
    c.fijarArchivo(archivo("rpCitas.rpt"));
}

// ------------------------------------------------------------------ 51: cold-chain equipment

// The institutions of the place and their equipment, straight from the tables:
// each level only below the one before it (an institution without a municipality
// adds nothing), and no caption formula.
void equipos(const PeticionReporte& p, ControlReporte& c)
{
    // Without a country nothing is set on the control, not even the report file.
    if (!p.muestra(QStringLiteral("cmbPais")))
        return;
    const QString t = QStringLiteral("tblPrestador");
    Seleccion& s = c.seleccion();
    s.fijar(cmp(t, QStringLiteral("strCodPais"), p.pais, QStringLiteral(" =")));
    if (p.muestra(QStringLiteral("cmbDepto"))) {
        s.agregar(cmp(t, QStringLiteral("strCodDepto"), p.depto, QStringLiteral(" =")));
        if (p.muestra(QStringLiteral("cmbMpio"))) {
            s.agregar(cmp(t, QStringLiteral("strCodMpio"), p.mpio, QStringLiteral(" =")));
            // The institution is tested on the equipment table, while the levels above it are
            // tested on tblPrestador.
            if (p.muestra(QStringLiteral("cmbIPS")))
                s.agregar(cmp(QStringLiteral("tblEquiFrio"), QStringLiteral("strcodprestador"), p.ips,
                              QStringLiteral(" =")));
        }
    }
    c.fijarArchivo(archivo("rpEquipos.rpt"));
}

// ------------------------------------------------------------------ 61 to 64: the kardex

// The place captions of the kardex reports: no cascade, every level always.
void lugarKardex(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarFormula(1, asignar(QStringLiteral("PAIS = '"), p.nombre(QStringLiteral("cmbPais"))));
    c.fijarFormula(2, asignar(QStringLiteral("DPTO = '"), p.nombre(QStringLiteral("cmbDepto"))));
    c.fijarFormula(3, asignar(QStringLiteral("MPIO = '"), p.nombre(QStringLiteral("cmbMpio"))));
    c.fijarFormula(4, asignar(QStringLiteral("IPS = '"), p.nombre(QStringLiteral("cmbIPS"))));
    c.fijarFormula(5, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
}

// The product kind and the sector; the lot reports take only the lots in stock
// of a chosen sector.
void tipoYSector(const PeticionReporte& p, Seleccion& s, bool conExistencias)
{
    const QString t = QStringLiteral("tblKardeencabeinst");
    // Kind 0 selects the code B and kind 1 the code J; any other value leaves both kinds in.
    if (p.tipoInsu == 0 || p.tipoInsu == 1)
        s.agregar(cmp(t, QStringLiteral("strTipoInsumo"), p.tipoInsu == 0 ? QStringLiteral("B") : QStringLiteral("J"),
                      QStringLiteral(" =")));
    if (p.sector == QLatin1String("O") || p.sector == QLatin1String("P")) {
        s.agregar(cmp(t, QStringLiteral("strSector"), p.sector, QStringLiteral(" =")));
        // The stock condition is nested under the sector, so a lot report with no sector chosen
        // also lists lots whose lngCantiActual is zero.
        if (conExistencias)
            s.agregar(mayor(campo(t, QStringLiteral("lngCantiActual")), numero(qint64(0)), QStringLiteral(" > ")));
    }
}

// The institution: a bound user's own whatever the lists show (the request carries it).
void institucionKardex(const PeticionReporte& p, Seleccion& s)
{
    // Uses fijar, which starts the selection, so the kardex functions call this before any of
    // their other filters.
    s.fijar(cmp(QStringLiteral("tblKardeencabeinst"), QStringLiteral("strCodPrestador"), p.ips, QStringLiteral(" =")));
}

void productoYLote(const PeticionReporte& p, Seleccion& s)
{
    const QString t = QStringLiteral("tblKardeencabeinst");
    // Product and lot are independent of each other: a lot number filters even when no product
    // shows.
    if (p.muestra(QStringLiteral("cmbBiol")))
        s.agregar(cmp(t, QStringLiteral("strCodProducto"), p.biol, QStringLiteral(" =")));
    if (!p.lote.isEmpty())
        s.agregar(cmp(t, QStringLiteral("strNroLote"), p.lote, QStringLiteral(" =")));
}

void kardex(const PeticionReporte& p, ControlReporte& c)
{
    // Movement type 1 gives the totals and any other value the full kardex. Both files receive the
    // same selection and captions.
    c.fijarArchivo(p.tipoKardex == 1 ? archivo("rpKardex_totales.rpt") : archivo("rpKardex.rpt"));
    Seleccion& s = c.seleccion();
    const QString m = QStringLiteral("tblKardMoviInst");
    institucionKardex(p, s);
    s.agregar(mayorIgual(campo(m, QStringLiteral("strFechamov")), texto(p.fechaIni()), QStringLiteral(" >=")));
    s.agregar(menorIgual(campo(m, QStringLiteral("strFechamov")), texto(p.fechaFin()), QStringLiteral(" <=")));
    // The stock condition is switched off here: a movement within the period belongs in the kardex
    // even if its lot has since run out.
    tipoYSector(p, s, false);
    productoYLote(p, s);
    static const char* const conceptos[] = {"E", "A", "D", "P"};
    static const char* const nombres[] = {"ENTRADAS", "APLICADAS", "DISTRIBUIDAS", "PERDIDAS"};
    // The same index picks the concept code and its caption, so both tables must keep the same
    // order: 2 filters on D and prints DISTRIBUIDAS. A value outside 0 to 3 means all concepts,
    // with no clause and no caption.
    if (p.concepto >= 0 && p.concepto <= 3) {
        s.agregar(cmp(QStringLiteral("tblTiposMovto"), QStringLiteral("strConcepto"),
                      QString::fromLatin1(conceptos[p.concepto]), QStringLiteral(" =")));
        c.fijarFormula(8, asignar(QStringLiteral("CONCEPTO = '"), QString::fromLatin1(nombres[p.concepto])));
    }
    if (p.muestra(QStringLiteral("cmbTipoMovto")))
        s.agregar(cmp(m, QStringLiteral("strCodTipomovi"), p.tipoMovto, QStringLiteral(" =")));
    lugarKardex(p, c);
    // Slots 6 and 7 come after the five that lugarKardex fills. The period here matches the two
    // date clauses above.
    c.fijarFormula(6, asignar(QStringLiteral("DESDE ='"), p.fechaIni()));
    c.fijarFormula(7, asignar(QStringLiteral("HASTA ='"), p.fechaFin()));
}

// 62 inventory, 63 about to expire, 64 against the minimum: the lots themselves.
void lotesKardex(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarArchivo(p.numero == 62   ? archivo("rpInventario_Insumos.rpt")
                   : p.numero == 63 ? archivo("rpInsumosavencerse.rpt")
                                    : archivo("rpInsumosVsMinimo.rpt"));
    institucionKardex(p, c.seleccion());
    tipoYSector(p, c.seleccion(), true);
    // Only the inventory can be narrowed to a product or a lot. The other two reports use just
    // institution, kind and sector, even if a product is showing.
    if (p.numero == 62)
        productoYLote(p, c.seleccion());
    lugarKardex(p, c);
}


// ------------------------------------------------------------------ 41, 43, 44, 47, 451 to 464: the summaries

QString tipoResumen(const PeticionReporte& p, const QString& nombre)
{
    // The position is the tipoResumen value: 0 for both ways, 1 for manual, 2 for automatic.
    // Outside that range the result is empty, and fijarSiHay then leaves the slot alone.
    static const char* const textos[] = {"MANUAL Y AUTOMATICO", "MANUAL", "AUTOMATICO"};
    if (p.tipoResumen < 0 || p.tipoResumen > 2)
        return {};
    return nombre + QStringLiteral(" = '") + QString::fromLatin1(textos[p.tipoResumen]) + QLatin1Char('\'');
}

// Lets a caption be optional: an empty text means there is nothing to say, and the slot is not
// touched.
void fijarSiHay(ControlReporte& c, int slot, const QString& texto)
{
    if (!texto.isEmpty())
        c.fijarFormula(slot, texto);
}

// The place captions from slot `primero` (PAIS) down: each level while the one
// before it was written and its own list shows a name.
int cascadaResumen(const PeticionReporte& p, ControlReporte& c, int primero, const QStringList& listas)
{
    // A list name passed in listas must have an entry here. QHash::value gives an empty text for a
    // missing key, and the caption would then lose its name and its opening quote.
    static const QHash<QString, QString> nombres{{QStringLiteral("cmbPais"), QStringLiteral("PAIS = '")},
                                                 {QStringLiteral("cmbRegiones"), QStringLiteral("REGION = '")},
                                                 {QStringLiteral("cmbDepto"), QStringLiteral("DPTO = '")},
                                                 {QStringLiteral("cmbSubReg"), QStringLiteral("SUBREG = '")},
                                                 {QStringLiteral("cmbMpio"), QStringLiteral("MPIO = '")}};
    c.fijarFormula(primero, asignar(nombres.value(QStringLiteral("cmbPais")), p.nombre(QStringLiteral("cmbPais"))));
    int escritos = 1;
    for (const QString& l : listas) {
        if (!p.muestra(l))
            break;
        // The slot follows from the position in listas, so the order given by the caller is part
        // of the layout. Starting at 2 with region, department, subregion and municipality, the
        // country takes 2, the region 3 and the municipality 6. If the department shows no name,
        // the writing stops after slot 3.
        c.fijarFormula(primero + escritos, asignar(nombres.value(l), p.nombre(l)));
        ++escritos;
    }
    return escritos;
}

// 41 at the detail levels: the subtitle, the period, the vaccine and age group; the
// report file and selection of the level.
void resumenDosisDetallado(const PeticionReporte& p, ControlReporte& c)
{
    static const char* const subtitulos[] = {"SUBREGION  POR DEPARTAMENTO", "MUNICIPIOS  POR DEPARTAMENTO",
                                             "MUNICIPIOS  POR SUBREGION", "PRESTADORAS  POR MUNICIPIOS",
                                             "POR ADMINISTRADORAS"};
    // The caller passes only levels 3 to 7, which keeps the index nivel - 3 within the five
    // subtitles: 3 takes the first and 7 the last. A new level needs both a subtitle here and a
    // wider test in resumenDosis.
    const int nivel = p.formaEvalua;
    c.fijarFormula(1, QStringLiteral("SUBTITULO = '") + QString::fromLatin1(subtitulos[nivel - 3]) + QLatin1Char('\''));
    c.fijarFormula(2, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    // The letter Ñ is part of the formula name, so the compiler must read this source in the
    // encoding it is saved in; otherwise the name no longer matches the one in the report.
    c.fijarFormula(3, asignar(QStringLiteral("AÑO = '"), p.anoRes));
    c.fijarFormula(4, asignar(QStringLiteral("Mes_Ini = '"), p.mesRes));
    c.fijarFormula(5, asignar(QStringLiteral("Mes_Fin = '"), p.mesResHasta));
    c.fijarFormula(6, asignar(QStringLiteral("VACUNA = '"), p.nombre(QStringLiteral("cmbVac"))));
    c.fijarFormula(7, asignar(QStringLiteral("GRUPOEDAD = '"), p.nombre(QStringLiteral("cmbGrupoEdad_Ter"))));
    const QString t = QStringLiteral("tmp_ResumenVac_Final");
    Seleccion& s = c.seleccion();
    // Levels 3 to 5 share one file and set no selection here. Regime and administrator are
    // therefore only captions at these levels, while level 7 turns the regime into a clause.
    if (nivel <= 5) {
        c.fijarArchivo(archivo("rpResumenxvac_detallado.rpt"));
        if (p.muestra(QStringLiteral("cmbRegimen"))) {
            c.fijarFormula(9, asignar(QStringLiteral("REGIMEN = '"), p.nombre(QStringLiteral("cmbRegimen"))));
            if (p.muestra(QStringLiteral("cmbEPS")))
                c.fijarFormula(10, asignar(QStringLiteral("ADMIN = '"), p.nombre(QStringLiteral("cmbEPS"))));
        }
        return;
    }
    // A municipality or subregion code repeats in other departments: the
    // department goes with it.
    // {tmp_ResumenVac_Final.columna } = 'valor', as the formulas write it
    auto clausula = [&](const char* columna, const QString& valor) {
        return igual(campo(t, QString::fromUtf8(columna), QStringLiteral(" ")), texto(valor), QStringLiteral(" = "));
    };
    auto depto = [&] { return clausula("strCoddepto_Usrs", p.depto).conBlancos(QStringLiteral(" ")); };
    if (nivel == 6) {
        c.fijarArchivo(archivo("rpResumenxvac_detallado_ips.rpt"));
        s.fijar(depto());
        s.agregar(clausula("strCodmpio_Usrs", p.mpio));
        return;
    }
    // Level 7 uses the file of the deepest place that shows, and each step down replaces both the
    // file and the selection of the step before. With department and subregion showing and no
    // municipality, the result is the subreg file with the department and subregion clauses.
    QString archivoNivel = QStringLiteral("rpResumenxvac_detallado_Eps_pais.rpt");
    if (p.muestra(QStringLiteral("cmbDepto"))) {
        archivoNivel = QStringLiteral("rpResumenxvac_detallado_Eps_dpto.rpt");
        s.fijar(depto());
        if (p.muestra(QStringLiteral("cmbSubReg"))) {
            archivoNivel = QStringLiteral("rpResumenxvac_detallado_Eps_subreg.rpt");
            s.fijar(depto());
            s.agregar(clausula("strCodSubReg_Usrs", p.subReg));
            if (p.muestra(QStringLiteral("cmbMpio"))) {
                archivoNivel = QStringLiteral("rpResumenxvac_detallado_Eps_mpio.rpt");
                // The selection starts again from the department, so the subregion clause is
                // dropped: department and municipality already identify the place.
                s.fijar(depto());
                s.agregar(clausula("strCodmpio_Usrs", p.mpio));
                if (p.muestra(QStringLiteral("cmbIPS"))) {
                    archivoNivel = QStringLiteral("rpResumenxvac_detallado_Eps_ips.rpt");
                    // An institution is selected by its own code alone, so the department and
                    // municipality clauses give way to it.
                    s.fijar(clausula("strCodPrestador", p.ips).conBlancos(QStringLiteral(" ")));
                    c.fijarFormula(8, asignar(QStringLiteral("IPS = '"), p.nombre(QStringLiteral("cmbIPS"))));
                }
            }
        }
    }
    c.fijarArchivo(QStringLiteral("\\") + archivoNivel);
    // At country level nothing has been selected yet, so the regime clause opens the selection and
    // carries the leading blank that the department clause has in the other cases. This test must
    // therefore run after the place has been settled.
    if (p.muestra(QStringLiteral("cmbRegimen")))
        s.agregar(clausula("strCodtipoUsr", p.tipoUsr).conBlancos(s.vacia() ? QStringLiteral(" ") : QString()));
}

void resumenDosis(const PeticionReporte& p, ControlReporte& c)
{
    // Levels 3 to 7 have a layout of their own, with different slots for the same captions. Level
    // 0 is the consolidated report below, and for any other level this function sets nothing.
    if (p.formaEvalua >= 3 && p.formaEvalua <= 7)
        return resumenDosisDetallado(p, c);
    if (p.formaEvalua != 0)
        return;
    c.fijarArchivo(archivo("rpResumenxvac.rpt"));
    fijarSiHay(c, 1, tipoResumen(p, QStringLiteral("TipoResumen")));
    // Country to municipality fill slots 2 to 6, which is why the institution comes next in slot
    // 7. Adding a list here would push the municipality into that slot.
    cascadaResumen(p, c, 2,
                   {QStringLiteral("cmbRegiones"), QStringLiteral("cmbDepto"), QStringLiteral("cmbSubReg"),
                    QStringLiteral("cmbMpio")});
    // The notice tells the user which doses are counted: with an institution, those applied there;
    // with only a municipality, those of the users who live there. The institution is tested first
    // because it is the narrower choice, so at most one notice is given.
    if (p.muestra(QStringLiteral("cmbIPS"))) {
        c.fijarFormula(7, asignar(QStringLiteral("IPS = '"), p.nombre(QStringLiteral("cmbIPS"))));
        avisarConAjustes({QStringLiteral("Se generará el consolidado de Dosis que se aplicaron en la Prestadora ") +
                          p.nombre(QStringLiteral("cmbIPS"))});
    } else if (p.muestra(QStringLiteral("cmbMpio"))) {
        avisarConAjustes(
            {QStringLiteral("Se generará el consolidado de Dosis que se aplicaron a usuarios que viven en el municipio ") +
             p.nombre(QStringLiteral("cmbMpio"))});
    }
    if (p.muestra(QStringLiteral("cmbRegimen"))) {
        c.fijarFormula(8, asignar(QStringLiteral("REGIMEN = '"), p.nombre(QStringLiteral("cmbRegimen"))));
        if (p.muestra(QStringLiteral("cmbEPS")))
            c.fijarFormula(9, asignar(QStringLiteral("ADMIN = '"), p.nombre(QStringLiteral("cmbEPS"))));
    }
    c.fijarFormula(10, asignar(QStringLiteral("Mes_Ini = '"), p.mesRes));
    c.fijarFormula(11, asignar(QStringLiteral("Mes_Fin = '"), p.mesResHasta));
    c.fijarFormula(12, asignar(QStringLiteral("AÑO = '"), p.anoRes));
    c.fijarFormula(13, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    if (p.muestra(QStringLiteral("cmbEtnia")))
        c.fijarFormula(14, asignar(QStringLiteral("ETNIA = '"), p.nombre(QStringLiteral("cmbEtnia"))));
    if (p.muestra(QStringLiteral("cmbGrupoPob")))
        c.fijarFormula(15, asignar(QStringLiteral("GRUPOPOB = '"), p.nombre(QStringLiteral("cmbGrupoPob"))));
    // Without a chosen sector slot 16 is not written, whereas movimientos states both sectors in
    // that case.
    if (p.sector == QLatin1String("O"))
        c.fijarFormula(16, QStringLiteral("SECTOR = 'KEV'"));
    else if (p.sector == QLatin1String("P"))
        c.fijarFormula(16, QStringLiteral("SECTOR = 'NO KEV'"));
}

void movimientos(const PeticionReporte& p, ControlReporte& c)
{
    // Reports 43 and 44 are the same report for two products, so this flag only switches between
    // the Biol and the Jer names of files and tables.
    const bool biol = p.numero == 43;
    // A negative level, meaning none chosen, is treated as the consolidated one.
    const int nivel = p.formaEvalua < 0 ? 0 : p.formaEvalua;
    if (nivel == 0) {
        c.fijarArchivo(biol ? archivo("rpResumenXBiol.rpt") : archivo("rpResumenXJer.rpt"));
        // Only the consolidated level is filtered here, to the rows whose strGUI equals p.usuario.
        // The detailed levels set no selection.
        c.seleccion().fijar(cmp(biol ? QStringLiteral("rpt_ResumenBiol") : QStringLiteral("rpt_ResumenJer"),
                                QStringLiteral("strGUI"), p.usuario)
                                .conBlancos(QStringLiteral(" ")));
    } else if (nivel == 1 || nivel == 2) {
        c.fijarArchivo(biol ? archivo("rpResumenXBiol_Detallado.rpt") : archivo("rpResumenXJer_Detallado.rpt"));
    } else if (nivel == 7) {
        c.fijarArchivo(biol ? archivo("rpResumenXBiol_Detallado_Eps.rpt") : archivo("rpResumenXJer_Detallado_Eps.rpt"));
    }
    // Per insurer the rows are those of the place chosen down to the institution,
    // so the heading names it as the consolidated one does.
    const bool lugarCompleto = nivel == 0 || nivel == 7;
    fijarSiHay(c, 1, tipoResumen(p, QStringLiteral("TipoResumen")));
    // At levels 1 and 2 the cascade stops at the department, so slots 5 to 7 stay unwritten; there
    // the municipalities or institutions are what the report breaks down.
    QStringList listas{QStringLiteral("cmbRegiones"), QStringLiteral("cmbDepto")};
    if (lugarCompleto)
        listas << QStringLiteral("cmbSubReg") << QStringLiteral("cmbMpio");
    cascadaResumen(p, c, 2, listas);
    if (lugarCompleto && p.muestra(QStringLiteral("cmbIPS")))
        c.fijarFormula(7, asignar(QStringLiteral("IPS = '"), p.nombre(QStringLiteral("cmbIPS"))));
    c.fijarFormula(8, p.sector == QLatin1String("O")   ? QStringLiteral("TIPO_INSUMOS = 'OFICIALES'")
                      : p.sector == QLatin1String("P") ? QStringLiteral("TIPO_INSUMOS = 'NO OFICIALES'")
                                                       : QStringLiteral("TIPO_INSUMOS = 'OFICIALES Y NO OFICIALES'"));
    c.fijarFormula(9, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    if (nivel == 1)
        c.fijarFormula(10, QStringLiteral("TIPO_DETALLE = 'MUNICIPIOS POR DEPARTAMENTO'"));
    if (nivel == 2) {
        c.fijarFormula(10, QStringLiteral("TIPO_DETALLE = 'PRESTADORES POR MUNICIPIO'"));
        c.fijarFormula(11, QStringLiteral("TITULO_PRESTADOR = 'PRESTADOR'"));
    }
    if (nivel == 7)
        c.fijarFormula(10, QStringLiteral("TIPO_DETALLE = 'ADMINISTRADORAS'"));
}

// A box's whole number written back in decimal ("03" gives 3).
QString numeroDe(const QString& caja)
{
    bool ok = false;
    // toInt reads base 10 by default, so "08" gives 8 and is not taken as octal. Text that is not
    // a whole number comes back trimmed but otherwise unchanged.
    const int n = caja.trimmed().toInt(&ok);
    return ok ? QString::number(n) : caja.trimmed();
}

void esquemasTerminadosResumen(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarArchivo(archivo("rpResumenxEsq.rpt"));
    c.fijarFormula(1, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
    cascadaResumen(p, c, 2,
                   {QStringLiteral("cmbRegiones"), QStringLiteral("cmbDepto"), QStringLiteral("cmbSubReg"),
                    QStringLiteral("cmbMpio")});
    if (p.muestra(QStringLiteral("cmbIPS")))
        c.fijarFormula(7, asignar(QStringLiteral("IPS = '"), p.nombre(QStringLiteral("cmbIPS"))));
    fijarSiHay(c, 8, tipoResumen(p, QStringLiteral("TipoResumen")));
    if (p.muestra(QStringLiteral("cmbRegimen"))) {
        c.fijarFormula(9, asignar(QStringLiteral("REGIMEN = '"), p.nombre(QStringLiteral("cmbRegimen"))));
        if (p.muestra(QStringLiteral("cmbEPS")))
            c.fijarFormula(10, asignar(QStringLiteral("ADMIN = '"), p.nombre(QStringLiteral("cmbEPS"))));
    }
    // Year and months are written here as bare numbers, without quotes, so they do not go through
    // asignar. In resumenDosis the same data are quoted texts.
    c.fijarFormula(11, QStringLiteral("AÑO = ") + numeroDe(p.anoRes));
    c.fijarFormula(12, QStringLiteral("MES_INI = ") + numeroDe(p.mesRes));
    c.fijarFormula(13, QStringLiteral("MES_FIN = ") + numeroDe(p.mesResHasta));
    if (p.muestra(QStringLiteral("cmbEtnia")))
        c.fijarFormula(14, asignar(QStringLiteral("ETNIA = '"), p.nombre(QStringLiteral("cmbEtnia"))));
    if (p.muestra(QStringLiteral("cmbGrupoPob")))
        c.fijarFormula(15, asignar(QStringLiteral("GRUPOPOB = '"), p.nombre(QStringLiteral("cmbGrupoPob"))));
}

QString tipoSinResumen(int numero)
{
    // The last digit carries the kind, so 453 gives 3 and the biologicals. Doses, 451, fall to the
    // default. The numbers 461 to 464 do not follow this pattern and must be translated by
    // sinResumen before the call.
    switch (numero % 10) {
    case 3: return QStringLiteral("TIPO_RESUMEN = 'MOVIMIENTO DE BIOLOGICOS'");
    case 4: return QStringLiteral("TIPO_RESUMEN = 'MOVIMIENTO DE JERINGAS'");
    case 5: return QStringLiteral("TIPO_RESUMEN = 'ESQUEMAS TERMINADOS'");
    default: return QStringLiteral("TIPO_RESUMEN = 'DOSIS APLICADAS'");
    }
}

// 451 to 455 and 461 to 464: the kind, the place, the month and the two figures
// of the build.
void sinResumen(const PeticionReporte& p, ControlReporte& c)
{
    // Numbers below 460 report on institutions and the others on municipalities. This decides the
    // file, the place captions and the pair of figures.
    const bool ips = p.numero < 460;
    // 461 to 464 follow the kinds of 451, 453, 454, 455
    static const int kinds[] = {451, 453, 454, 455};
    c.fijarArchivo(ips ? archivo("rpIPS_SinResumen.rpt") : archivo("rpMpios_SinResumen.rpt"));
    // For example, 462 gives index 1, which is 453, and so the title of the biologicals. The clamp
    // keeps the index inside the table for any number.
    c.fijarFormula(1, tipoSinResumen(ips ? p.numero : kinds[std::clamp(p.numero - 461, 0, 3)]));
    c.fijarFormula(2, asignar(QStringLiteral("PAIS = '"), p.nombre(QStringLiteral("cmbPais"))));
    // The municipality report names only the country.
    if (ips && p.muestra(QStringLiteral("cmbDepto"))) {
        c.fijarFormula(3, asignar(QStringLiteral("DPTO = '"), p.nombre(QStringLiteral("cmbDepto"))));
        if (p.muestra(QStringLiteral("cmbMpio")))
            c.fijarFormula(4, asignar(QStringLiteral("MPIO = '"), p.nombre(QStringLiteral("cmbMpio"))));
    }
    c.fijarFormula(5, asignar(QStringLiteral("AÑO = '"), numeroDe(p.anoProg)));
    c.fijarFormula(6, asignar(QStringLiteral("MES = '"), numeroDe(p.mes)));
    // The totals are held by ModReportes and are only read here, so the step that counts them must
    // have run before this function.
    const auto& t = ModReportes::totalesSinResumen();
    if (ips) {
        c.fijarFormula(7, QStringLiteral("IPS_DEBEN_INFORMAR = ") + QString::number(t.ipsDebenInformar));
        c.fijarFormula(8, QStringLiteral("IPS_CON_RESUMEN = ") + QString::number(t.ipsConResumen));
    } else {
        c.fijarFormula(7, QStringLiteral("MPIOS_DEBEN_INFORMAR = ") + QString::number(t.mpiosDebenInformar));
        c.fijarFormula(8, QStringLiteral("MPIOS_CON_RESUMEN = ") + QString::number(t.mpiosConResumen));
    }
    c.fijarFormula(9, asignar(QStringLiteral("INSTITUCION = '"), p.institucion));
}
}  // namespace

Expresion formulas::cmp(const QString& tabla, const QString& columna, const QString& valor, const QString& op)
{
    // The operator is trimmed only to recognise it; the text as given is still passed on, so the
    // caller keeps control of the spacing. Thus " >= " and " >=" both mean MayorIgual but are
    // written differently. An operator not in the list is taken as equality.
    const QString o = op.trimmed();
    const Operador operador = o == QLatin1String(">=")   ? Operador::MayorIgual
                              : o == QLatin1String("<=") ? Operador::MenorIgual
                              : o == QLatin1String("<>") ? Operador::Distinto
                              : o == QLatin1String(">")  ? Operador::Mayor
                              : o == QLatin1String("<")  ? Operador::Menor
                                                         : Operador::Igual;
    // The value is compared as text. Numeric columns need igual or the like with numero instead,
    // as the callers do for intMesesEmb.
    return comparar(campo(tabla, columna), operador, texto(valor), op);
}

QString formulas::archivo(const char* nombre)
{
    // Adds the leading backslash, so callers pass the bare file name.
    return QStringLiteral("\\") + QString::fromUtf8(nombre);
}

void fijarHoyReportes(const QDate& hoy)
{
    // Passing an invalid QDate undoes the setting, and citas goes back to the system date.
    hoyFijado() = hoy;
}

Expresion condicionEdad(const QString& t, const GrupoEdadElegido& g, bool agrupar)
{
    const Expresion valor = campo(t, QStringLiteral("intValorEdad"));
    const Expresion unidad = campo(t, QStringLiteral("strUnidadMediEdad"));
    auto esUnidad = [&](const QString& u) { return igual(unidad, texto(u), QStringLiteral(" = ")); };
    // A group of under one year is recognised by its unit alone: an age recorded in months or in
    // days qualifies whatever its number.
    if (g.menoresDeUnAno())
        return parentesis(o(esUnidad(QStringLiteral("2")), esUnidad(QStringLiteral("3"))));
    const Expresion desde = mayorIgual(valor, numero(qint64(g.edadIni)), QStringLiteral(" >= "));
    const Expresion hasta = menorIgual(valor, numero(qint64(g.edadFin)), QStringLiteral(" <= "));
    const int ri = rango(g.unidadIni);
    const int rf = rango(g.unidadFin);
    // A number means nothing without its unit, so a group that starts in a smaller unit than it
    // ends in cannot be tested with one range. From 15 days to 2 years, an age of 20 days, 8
    // months or 1 year must match, and 10 days or 3 years must not.
    if (ri != 0 && rf != 0 && ri < rf) {
        // across units: the start unit from its bound up, the units between whole,
        // the end unit up to its bound
        Expresion e = parentesis(y(esUnidad(g.unidadIni), desde));
        // With three ranks there is at most one unit in between: days to years gives months at r =
        // 2, while days to months or months to years skips the loop.
        for (int r = ri + 1; r < rf; ++r)
            e = o(e, esUnidad(r == 2 ? QStringLiteral("2") : QStringLiteral("1")));
        e = o(e, parentesis(y(esUnidad(g.unidadFin), hasta)));
        // The outer parentheses hold the alternatives together as one term once the selection
        // joins them with its other clauses.
        return parentesis(e);
    }
    if (agrupar)
        return y(parentesis(y(desde, esUnidad(g.unidadIni))), parentesis(y(hasta, esUnidad(g.unidadFin))));
    // Here one unit serves both ends: for 1 to 4 years the number must lie between 1 and 4 and the
    // unit must be years. Both bounds are included.
    return y(y(y(desde, esUnidad(g.unidadIni)), hasta), esUnidad(g.unidadFin));
}

void Filtros_Usuarios(const PeticionReporte& p, ControlReporte& c)
{
    const QString t = QStringLiteral("tblUsuarios");
    Seleccion& s = c.seleccion();
    // Starts the selection again, so anything a caller had put there before this call is lost.
    s.fijar(cmp(t, QStringLiteral("strCodPais"), p.pais).conBlancos(QStringLiteral(" ")));
    c.fijarFormula(1, asignar(QStringLiteral("lbl_PAIS='"), p.nombre(QStringLiteral("cmbPais"))));
    // Each level is applied only inside the one above it: a department needs a region, and a
    // municipality needs a subregion. With region and department chosen but no subregion, a
    // municipality code in the request has no effect. Region and subregion filter but have no
    // caption.
    if (!p.region.isEmpty()) {
        s.agregar(cmp(t, QStringLiteral("strCodRegion"), p.region));
        if (!p.depto.isEmpty()) {
            c.fijarFormula(2, asignar(QStringLiteral("lbl_DPTO='"), p.nombre(QStringLiteral("cmbDepto"))));
            s.agregar(cmp(t, QStringLiteral("strCodDepto"), p.depto));
            if (!p.subReg.isEmpty()) {
                s.agregar(cmp(t, QStringLiteral("strCodSubReg"), p.subReg));
                if (!p.mpio.isEmpty()) {
                    c.fijarFormula(4, asignar(QStringLiteral("lbl_MPIO='"), p.nombre(QStringLiteral("cmbMpio"))));
                    s.agregar(cmp(t, QStringLiteral("strCodMpio"), p.mpio));
                    if (!p.locali.isEmpty()) {
                        c.fijarFormula(5, asignar(QStringLiteral("lbl_LOCALI='"), p.nombre(QStringLiteral("cmbLocali"))));
                        s.agregar(cmp(t, QStringLiteral("strCodLocali"), p.locali));
                        if (!p.area.isEmpty()) {
                            c.fijarFormula(6, asignar(QStringLiteral("lbl_AREA='"), p.nombre(QStringLiteral("cmbArea"))));
                            s.agregar(cmp(t, QStringLiteral("strCodArea"), p.area));
                        }
                    }
                }
            }
        }
    }
    // The zone does not depend on the place levels, so it filters even when only the country is
    // given.
    if (p.zona == QLatin1String("U")) {
        c.fijarFormula(7, QStringLiteral("lbl_ZONA='URBANA'"));
        s.agregar(cmp(t, QStringLiteral("strZona"), QStringLiteral("U")));
    } else if (p.zona == QLatin1String("R")) {
        c.fijarFormula(7, QStringLiteral("lbl_ZONA='RURAL'"));
        s.agregar(cmp(t, QStringLiteral("strZona"), QStringLiteral("R")));
    }
    if (!p.tipoUsr.isEmpty()) {
        c.fijarFormula(8, asignar(QStringLiteral("lbl_REGIMEN='"), p.nombre(QStringLiteral("cmbRegimen"))));
        s.agregar(cmp(t, QStringLiteral("strCodTipoUsr"), p.tipoUsr));
        if (!p.admin.isEmpty()) {
            c.fijarFormula(9, asignar(QStringLiteral("lbl_ADMIN='"), p.nombre(QStringLiteral("cmbEPS"))));
            s.agregar(cmp(t, QStringLiteral("strCodadmin"), p.admin));
        }
    }
    if (p.numero == 22)
        return;
    if (!p.conglomerado.isEmpty()) {
        c.fijarFormula(11, asignar(QStringLiteral("lbl_CONGLOMERADO='"), p.nombre(QStringLiteral("cmbConglomerado"))));
        s.agregar(cmp(t, QStringLiteral("strCodConglomerado"), p.conglomerado));
    }
    // A caller that adds captions of its own must keep off the slots used here: 1, 2, 4 to 9, 11,
    // 12, 14 and 17. Slots 13, 15 and 16 are free, and the person reports use them.
    if (p.etnia != 0) {
        c.fijarFormula(12, asignar(QStringLiteral("lbl_ETNIA='"), p.nombre(QStringLiteral("cmbEtnia"))));
        s.agregar(igual(campo(t, QStringLiteral("strCodEtnia")), numero(qint64(p.etnia)), QStringLiteral(" = ")));
    }
    if (p.grupoPob != 0) {
        c.fijarFormula(17, asignar(QStringLiteral("lbl_GRUPO_POB='"), p.nombre(QStringLiteral("cmbGrupoPob"))));
        s.agregar(igual(campo(t, QStringLiteral("strCodGrupoPob")), numero(qint64(p.grupoPob)), QStringLiteral(" = ")));
    }
    // Report 18 leaves here even when an age group is given, since embarazadas sets sex and
    // pregnancy itself and needs slot 14.
    if (p.numero == 18 || p.grupoEdad.vacio())
        return;
    c.fijarFormula(14, asignar(QStringLiteral("lbl_GrupoEdad='"), p.grupoEdad.nombre));
    s.agregar(condicionEdad(t, p.grupoEdad));
    sexoYEmbarazo(s, p.grupoEdad, t, t, false);
}

// Builds the table from report number to the function that prepares it. Functions registered under
// several numbers tell them apart by p.numero, so a new number also needs its case inside the
// function.
QHash<int, AjustesReporte> ajustesIniciales()
{
    QHash<int, AjustesReporte> a;
    a.insert(12, coberturas);
    a.insert(13, coberturas);
    a.insert(14, esquemasAdecuados);
    a.insert(15, poblacionActiva);
    a.insert(16, poblacionVacunada);
    a.insert(17, poblacionVacunada);
    a.insert(18, embarazadas);
    a.insert(19, registroVacunacion);
    a.insert(20, citas);
    for (int n : {21, 111, 112, 113, 114})
        a.insert(n, listasPersonas);
    a.insert(22, contraindicaciones);
    a.insert(51, equipos);
    a.insert(61, kardex);
    for (int n : {62, 63, 64})
        a.insert(n, lotesKardex);
    // QHash::insert replaces the value of an existing key, so the entries added after this call
    // would win over any with the same number that it adds, and those it inserts would win over
    // the ones above.
    agregarAjustesProgramaRiesgo(a);
    a.insert(41, resumenDosis);
    for (int n : {43, 44})
        a.insert(n, movimientos);
    a.insert(47, esquemasTerminadosResumen);
    // Each number here must be one that sinResumen and tipoSinResumen can turn into a title.
    for (int n : {451, 453, 454, 455, 461, 462, 463, 464})
        a.insert(n, sinResumen);
    return a;
}

}  // namespace vk
