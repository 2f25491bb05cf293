#pragma once
// One report request: what the report window's boxes, lists and options hold when
// "&Generar" is pressed, taken as a value. The checks, the settings of the report
// control and the table builders read only this, never a control or a global, so
// nothing left by another window or an earlier request reaches a report.
#include <QMap>
#include <QString>
#include <QStringList>

namespace vk {

// An age group as chosen: one value, read once from tblGruposEdad_Todos.
// Units are the person's age units: "1" years, "2" months, "3" days.
struct GrupoEdadElegido {
    QString codigo;  // "" = no age-group filter
    QString nombre;
    int edadIni = 0;
    int edadFin = 0;
    QString unidadIni, unidadFin;
    QString sexo;      // "F", "M", "A" or ""
    QString embarazo;  // "S", "N", "A" or ""

    bool vacio() const { return codigo.isEmpty(); }
    // The persons under one year: the age is held in months or days, whatever
    // bounds the group's row holds.
    bool menoresDeUnAno() const { return codigo == QLatin1String("0000"); }
};

// "A", "M", "D" (as the age-group rows hold them) → "1", "2", "3"; any other text stays.
QString unidadEdadPersona(const QString& unidadGrupo);

struct PeticionReporte {
    int numero = 0;     // refined by the window's options (111, 12, 121, 451 …)
    QString titulo;     // the window's caption

    // ------------------------------------------------ place and institution (codes)
    QString pais, region, depto, subReg, mpio, locali, area;
    QString zona;  // "U", "R" or "" (the zone options as they stand)
    QString ips, ips2;
    bool bloqueado = false;  // a bound user's institution, whatever the lists show

    // ------------------------------------------------ population
    QString tipoUsr, admin;  // regime and insurer
    int etnia = 0, grupoPob = 0;
    QString conglomerado;
    GrupoEdadElegido grupoEdad;      // general or adequate-schedule list
    GrupoEdadElegido grupoEdadXVac;  // the chosen vaccine's age group
    QString vacuna;
    QString tipoAplic;  // "A", "D", "R" or "" (from the type list's text)
    QString numAplic;   // the number list's text
    QString mapaVacuna, mapaGrupoEdad;
    QString grupoEdadProg;
    QStringList vacunasSel;  // names of lstVac_Sel, in order

    // ------------------------------------------------ supplies
    QString biol;        // product code (biological or syringe)
    QString tipoInsumo;  // biological code of 19 and 193
    QString evento;      // contraindication
    QString tipoMovto;   // movement-type code
    QString lote, vacunador;

    // ------------------------------------------------ options (-1: none selected)
    int tipoU = -1, forma = -1, formaEvalua = -1, formaRep = -1, tipoResumen = -1, tipoR = -1;
    int tipoInsu = -1, concepto = -1, tipoKardex = -1, vacunadosPor = -1, activos = -1;
    int cob = -1, cobRes = -1;
    bool detalle = false, resumen = false, mapa = false;
    // The user has answered "Sí" to the builder's question (the launcher asks it
    // before the build and calls the builder again with this set).
    bool confirmado = false;
    QString sector;  // "O" (optOfi), "P" (optPri) or ""

    // ------------------------------------------------ boxes, as they stand
    QString diaIni, mesIni, anoIni, diaFin, mesFin, anoFin;
    QString anoRes, mesRes, anoResHasta, mesResHasta;
    QString anoProg, mes, anoExcel, mesesEmb, comparacion;

    // ------------------------------------------------ the names the lists show (captions)
    // Keyed by the list's objectName ("cmbPais", "cmbDepto", …); "" when it shows none.
    QMap<QString, QString> nombres;
    QString nombre(const QString& lista) const { return nombres.value(lista); }
    bool muestra(const QString& lista) const { return !nombres.value(lista).isEmpty(); }

    // ------------------------------------------------ who asks
    QString usuario;      // login: strGUI of the run's work rows
    QString institucion;  // installation's institution name (INSTITUCION caption)

    // Both dates typed: year/month/day texts.
    QString fechaIni() const;
    QString fechaFin() const;
};

}  // namespace vk
