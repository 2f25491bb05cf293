/*
 * Holds the main menu and the toolbar as two constant lists, each built on first use. A menu row
 * is one chained expression whose calls fill an ItemMenu: its place in the tree, the window or job
 * it starts, the question or on-line guard that goes with it, and the values its window needs.
 * ParametrosItem::aplicar copies those values into the globals and skips the ones the row did not
 * set. The toolbar is made from copies of menu rows, so a change to a copied row also reaches its
 * button, unless the button replaces that value.
 */
#include "MenuPrincipal.h"

#include "Globales.h"
#include "ParametrosVentanas.h"
#include "Version.h"

namespace vk {

// Writes only the values that the row holds; a global the row leaves out keeps what an earlier
// item put there. For example, mnuInstSinRes sets gTipoReporte to 45 and gTipoSinResumen to 1,
// while gOpcionMenu still names the last item that wrote it.
void ParametrosItem::aplicar() const
{
    if (opcionMenu)
        gOpcionMenu = *opcionMenu;
    if (tipoSinResumen)
        gTipoSinResumen = *tipoSinResumen;
    if (tipoReporte)
        gTipoReporte = *tipoReporte;
    if (tablaImpExp)
        gTablaImpExp = *tablaImpExp;
    if (tipoExportacion)
        gTipoExportacion = *tipoExportacion;
    if (tipoDepuracion)
        gTipoDepuracion = *tipoDepuracion;
    if (modoHomologacion)
        gModoHomologacion = *modoHomologacion;
    if (tabla)
        gTabla = *tabla;
}

namespace {

// The literals hold accented letters, so they are decoded as UTF-8. Read as Latin-1, the accented
// letter in "&Países" would come out as two wrong characters.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// Builds one item in a line of the table.
class I {
public:
    // Takes what every row needs. An empty padre puts the row at the top level, as for
    // mnuActualizacion. The other methods return the same object so that they can be chained, and
    // when two of them write the same member the later call wins.
    I(const char* control, const char* padre, const char* caption)
    {
        it_.control = t(control);
        it_.padre = t(padre);
        it_.caption = t(caption);
    }
    // Marks a row that holds other rows, which name its control as their padre. These rows are
    // given no window or job of their own.
    I& menu()
    {
        it_.esMenu = true;
        return *this;
    }
    I& atajo(const QKeySequence& k)
    {
        it_.atajo = k;
        return *this;
    }
    // The window opened; the item writes its own name as the option in force.
    I& abre(const char* ventana)
    {
        it_.ventana = t(ventana);
        // The control name is copied when abre runs, so a row that needs another value must call
        // opcion after abre, not before it.
        it_.parametros.opcionMenu = it_.control;
        return *this;
    }
    // The window opened, leaving the option in force as it is.
    I& abreSinOpcion(const char* ventana)
    {
        it_.ventana = t(ventana);
        // An empty optional is what makes aplicar pass over gOpcionMenu. It also discards a name
        // set earlier in the chain, so opcion has to follow this call too.
        it_.parametros.opcionMenu.reset();
        return *this;
    }
    // Replaces the option name that abre derived from the control. It is needed where the name the
    // window must receive is not spelled exactly like the control, as with mnuIPS, which sends
    // "mnuIps".
    I& opcion(const char* o)
    {
        it_.parametros.opcionMenu = t(o);
        return *this;
    }
    // The title the window gets from the menu, kept apart from the row's caption. The report,
    // import and export helpers end with it, so a titulo called after one of them replaces its
    // title.
    I& titulo(const char* c)
    {
        it_.tituloVentana = t(c);
        return *this;
    }
    // Many reports share one configuration window, so the number in gTipoReporte is what tells the
    // window which report was chosen. The population and programming reports pass another window
    // as the third argument and use the same global.
    I& reporte(int n, const char* caption, const char* ventana = "frmConfig_Reportes")
    {
        abreSinOpcion(ventana);
        it_.parametros.tipoReporte = n;
        return titulo(caption);
    }
    // One window serves the imports built with this call; the table name put in gTablaImpExp says
    // which of them is meant. Both must be set together, or the window would work with the table
    // of the previous import or export.
    I& importa(const char* tabla, const char* caption)
    {
        abreSinOpcion("frmImpusuarios");
        it_.parametros.tablaImpExp = t(tabla);
        return titulo(caption);
    }
    // Uses the same global as importa but opens the export window. The two directions are told
    // apart by the window, not by the table name.
    I& exportaTabla(const char* tabla, const char* caption)
    {
        abreSinOpcion("frmExportacion");
        it_.parametros.tablaImpExp = t(tabla);
        return titulo(caption);
    }
    // For the exports that are chosen by a mode word instead of a table. The word travels in
    // gTipoExportacion, and gTablaImpExp keeps its earlier value, so a window opened this way
    // cannot rely on it.
    I& exportaModo(const char* modo, const char* caption)
    {
        abreSinOpcion("frmRips_exportar");
        it_.parametros.tipoExportacion = t(modo);
        return titulo(caption);
    }
    // Sets no title, unlike the helpers above: the purge window arranges itself for the kind it
    // finds in gTipoDepuracion, which therefore has to be written before the window loads.
    I& depura(int tipo)
    {
        abreSinOpcion("frmDepurarInfo");
        it_.parametros.tipoDepuracion = tipo;
        return *this;
    }
    // Records which institutions the on-line check covers and the words that name the process in
    // the refusal. Without a second argument rechazo is an empty text, as in the rows that purge
    // monthly summaries.
    I& guardia(AlcanceGuardia alcance, const char* proceso = "")
    {
        it_.guardia = alcance;
        it_.rechazo = t(proceso);
        return *this;
    }
    // A row has room for one question, so a second call to pregunta or aviso replaces the first.
    // The last argument marks a question that belongs after the parameters are written; it is
    // false unless the row says otherwise.
    I& pregunta(const QString& texto, const char* titulo = "", bool despuesDeParametros = false)
    {
        it_.pregunta = Pregunta{texto, t(titulo), Icono::Ninguno, false, despuesDeParametros};
        return *this;
    }
    // Shares the slot of pregunta but sets the fourth member to true, which tells a plain notice
    // from a question with an answer. It has no title argument, and its icon is chosen by the row.
    I& aviso(const QString& texto, Icono icono)
    {
        it_.pregunta = Pregunta{texto, QString(), icono, true, false};
        return *this;
    }
    // A job does not exclude a window: mnuEsqueTer keeps the window and number given by reporte
    // and adds a job to them.
    I& trabajo(Trabajo w)
    {
        it_.trabajo = w;
        return *this;
    }
    // Sets the job and its page together, since the help job needs to know which page to open.
    // Calling trabajo afterwards would change the job and leave the page behind.
    I& ayuda(const char* pagina)
    {
        it_.trabajo = Trabajo::Ayuda;
        it_.pagina = t(pagina);
        return *this;
    }
    // Names a change that ajustarVentana makes to the window once it has loaded. It finds controls
    // by name and skips those that are absent, so a value paired with the wrong window changes
    // little or nothing and gives no error.
    I& ajuste(Ajuste a)
    {
        it_.ajuste = a;
        return *this;
    }
    // Fills gTabla, which is separate from the gTablaImpExp used by imports and exports; setting
    // one does not touch the other.
    I& tabla(const char* tabla)
    {
        it_.parametros.tabla = t(tabla);
        return *this;
    }
    I& soloCuentasComunes()
    {
        it_.soloCuentasComunes = true;
        return *this;
    }
    // Goes together with a report number. The institutions report (45) passes 1 and the
    // municipalities report (46) passes 2.
    I& tipoSinResumen(int n)
    {
        it_.parametros.tipoSinResumen = n;
        return *this;
    }
    I& tipoReporte(int n)
    {
        it_.parametros.tipoReporte = n;
        return *this;
    }
    // Tells apart the two uses of frmCambiarDatosAdmin, 88 for code matching and 99 for the mass
    // change. The 99 that a purge row passes to depura goes to another global and has nothing to
    // do with this one.
    I& modoHomologacion(int n)
    {
        it_.parametros.modoHomologacion = n;
        return *this;
    }
    // Lets a finished chain be appended straight to a QList<ItemMenu>. The copy matters: the
    // builder is a temporary that dies at the end of the statement, so a reference kept to the
    // chain's result would dangle.
    operator ItemMenu() const { return it_; }

private:
    ItemMenu it_;
};

// A separator is an ordinary row whose caption is "-". It still has a control name and a padre, so
// it is placed among its neighbours like the rest.
I sep(const char* control, const char* padre)
{
    return I(control, padre, "-");
}

// Puts a line break between the entries and none after the last. An empty entry therefore gives a
// blank line: {"a", "", "b"} becomes "a", an empty line and "b".
QString lineas(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l)
        r.append(t(s));
    return r.join(QLatin1Char('\n'));
}

// The notice of the export of monthly summaries; the menu's has three more lines
// than the toolbar's, about the completed-schedule file.
QString avisoExportarResumenes(bool conEsquemasTerminados)
{
    // Each entry is one line of the notice. Where two literals stand side by side without a comma,
    // the compiler joins them into one entry; a comma added there would break the sentence in two.
    QStringList l = {t("La exportación de resúmenes mensuales incluye:"),
                     t("Dosis aplicadas, EsquemasTerminados, Movimiento de Biológicos y de Jeringas . "),
                     t(" "),
                     t("Para exportar los dos últimos, debe tener cerrados "),
                     t("los movimientos del mes que seleccione(Si maneja Kárdex en este software)."),
                     t(" "),
                     t("Para evitar devoluciones de los archivos planos enviados a la entidad recolectora"),
                     t("Se recomienda revisar muy bien los resúmenes antes de exportarlos. Desde:"),
                     t("Reportes-Resumen Mensual-Dosis Aplicadas,Esquemas terminados, Movimiento de Biológicos y "
                       "Movimiento de Jeringas. "),
                     t(" "),
                     t("Si encuentra alguna anomalía en los saldos, debe corregirla desde la opción correspondiente "
                       "en el menú Actualización. "),
                     t("Teniendo en cuenta el tipo de información (Automática o Manual) a actualizar."),
                     t(" ")};
    if (conEsquemasTerminados)
        l << t("El contenido del archivo plano de resúmen de esquemas terminados depende de la previa ejecución de "
               "la opción: ")
          << t("Utilidades/Actualizar Edades y esquemas adecuados (item 4: Resumen Esquemas Terminados) ") << t(" ");
    // The question goes in last because it is what the user answers. With the thirteen lines above
    // it the toolbar's notice has 14 lines, and with the three optional ones the menu's has 17.
    l << t("Está seguro de iniciar el proceso de exportación ?");
    return l.join(QLatin1Char('\n'));
}

// The rows stand in menu order, and every padre appears in an earlier row than its children, so
// one pass over the list finds each parent already there. Keep that when moving a block. In a
// caption, the letter after "&" is the access key.
QList<ItemMenu> construirMenus()
{
    QList<ItemMenu> l;
    // The letters in use are V, R, F, K, C, P, S and M. A new shortcut needs another one, because
    // Qt treats a key shared by two active actions as ambiguous and triggers neither.
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };

    // ------------------------------------------------------------ daily tasks
    l << I("mnuActualizacion", "", "&Actualización").menu();
    // A typical row: abre stores both the window and the name "mnuUsu", which aplicar later writes
    // to gOpcionMenu. The first toolbar button is a copy of this row.
    l << I("mnuUsu", "mnuActualizacion", "&Vacunación").atajo(ctrl(Qt::Key_V)).abre("frmUsuarios");
    l << I("mnuDiario", "mnuActualizacion", "&Resúmenes mensuales").atajo(ctrl(Qt::Key_R)).abre("frmResumenMensual");
    l << sep("mnur1", "mnuActualizacion");
    l << I("mnuCF", "mnuActualizacion", "Red de &frío").atajo(ctrl(Qt::Key_F)).abre("frmRedFrio");
    l << I("mnuInsu", "mnuActualizacion", "&Movimiento de insumos").menu();
    l << I("mnuKard", "mnuInsu", "&Kárdex").atajo(ctrl(Qt::Key_K)).abre("frmInsumos");
    // The text given to guardia completes the message shown when the check refuses. The toolbar
    // button copies the guard along with the window, so both entries refuse in the same words.
    l << I("mnuCierreMes", "mnuInsu", "&Cierre de Mes")
             .atajo(ctrl(Qt::Key_C))
             .guardia(AlcanceGuardia::Propia, "el proceso de Cierre de mes")
             .abre("frmCierreMes");
    l << sep("mnuR2", "mnuActualizacion");
    l << I("mnuProg", "mnuActualizacion", "&Población/Programación").atajo(ctrl(Qt::Key_P)).abre("frmProgramacion");
    l << I("mnuActCob", "mnuActualizacion", "Series &cronológicas").abre("frmCoberturas");
    l << sep("mnuR", "mnuActualizacion");
    // Has a job and no window, so there are no parameters to apply and gOpcionMenu is left alone.
    l << I("mnuSalir", "mnuActualizacion", "&Salir").atajo(ctrl(Qt::Key_S)).trabajo(Trabajo::Salir);

    // ------------------------------------------------------------ catalogues
    // The code/name, yes/no, association and geography windows take their
    // descriptor (table, columns, sizes, caption, layout) from the catalogue table,
    // found by the item's control name.
    l << I("mnuTablas", "", "&Tablas").menu();
    l << I("mnuUsuVac", "mnuTablas", "&Usuarios de vacunación").menu();
    // These rows open the same window and differ only in the option name, so abre is required
    // here; abreSinOpcion would show the catalogue of whichever item was used before. Renaming a
    // control also changes the key its descriptor is looked up by.
    l << I("mnuTiposID", "mnuUsuVac", "Tipos de &identificación").abre("frmVarias_Tablas");
    l << I("mnuTiposUsr", "mnuUsuVac", "&Regímenes").abre("frmVarias_Tablas");
    l << I("mnuEtnias", "mnuUsuVac", "Pertenencias &Etnicas").abre("frmVarias_Tablas");
    l << I("mnuGruposPob", "mnuUsuVac", "&Grupos Poblacionales").abre("frmVarias_Tablas");
    l << I("mnuConglo", "mnuUsuVac", "&Conglomerados").abre("frmVarias_Tablas");
    l << sep("mnuRVinc", "mnuUsuVac");
    l << I("mnuParentescos", "mnuUsuVac", "&Parentescos").abre("frmVarias_Tablas");
    l << I("mnuUbicacion", "mnuTablas", "Ubicación &geográfica").menu();
    l << I("mnuPaises", "mnuUbicacion", "&Países").abre("frmVarias_Tablas");
    l << I("mnuRegiones", "mnuUbicacion", "&Regiones").abre("frmRegiones");
    // One geography window serves departments, subregions, municipalities and areas, told apart by
    // the option name. Countries use the general code and name window, while regions and
    // localities have windows of their own.
    l << I("mnuDeptos", "mnuUbicacion", "&Departamentos").abre("frmUbicacionGeografica");
    l << I("mnuSubReg", "mnuUbicacion", "&SubRegiones").abre("frmUbicacionGeografica");
    l << I("mnuMpios", "mnuUbicacion", "&Municipios").abre("frmUbicacionGeografica");
    l << I("mnuLocali", "mnuUbicacion", "&Localidades").abre("frmLocalidades");
    l << I("mnuAreas", "mnuUbicacion", "&Areas").abre("frmUbicacionGeografica");
    l << sep("ra", "mnuUbicacion");
    l << I("mnuTiposLocali", "mnuUbicacion", "&Tipos de localidades").abre("frmVarias_Tablas");
    l << I("mnuSegSocial", "mnuTablas", "&Seguridad social").menu();
    l << I("mnuEPS", "mnuSegSocial", "&Entidades administradoras de salud").abre("frmEPS");
    // The control is spelled mnuIPS, but the window receives "mnuIps". The override follows abre
    // because abre has just written the control's own spelling.
    l << I("mnuIPS", "mnuSegSocial", "Instituciones &prestadoras de servicios de salud").abre("frmIPS").opcion("mnuIps");
    l << I("mnuVacunacion", "mnuTablas", "&Vacunación").menu();
    l << I("mnuVacu", "mnuVacunacion", "&Vacunas").abre("frmVacunas");
    l << I("mnuBiolo", "mnuVacunacion", "&Biológicos").menu();
    l << I("mnuBiol", "mnuBiolo", "&Biológicos (medicamentos)").abre("frmTablas_SN");
    l << I("mnuVacXBiol", "mnuBiolo", "&Vacunas por Biológico").abre("frmAsociacionTablas");
    l << I("mnuAsoJerBiol", "mnuBiolo", "&Jeringas por biológicos").abre("frmAsociacionTablas");
    l << I("mnuProcedi", "mnuVacunacion", "&Procedimientos").menu();
    l << I("mnuProcedimientos", "mnuProcedi", "&Procedimientos").abre("frmVarias_Tablas");
    // Control and option differ only in the case of one letter. buscarItemMenu ignores case, so
    // both spellings find this row, but gOpcionMenu receives exactly the one given to opcion.
    l << I("mnuProcXvac", "mnuProcedi", "Pro&cedimientos por biológico")
             .abre("frmAsociacionTablas")
             .opcion("mnuProcXVac");
    l << I("mnuAmbitos", "mnuProcedi", "A&mbitos de realización de procedimientos").abre("frmTablas_SN");
    l << sep("mnuRdP", "mnuProcedi");
    l << I("mnuDiag", "mnuProcedi", "&Diagnósticos").abre("frmVarias_Tablas");
    l << I("mnuDiagXProc", "mnuProcedi", "Di&agnósticos por Procedimientos").abre("frmAsociacionTablas");
    l << I("mnuAplic", "mnuVacunacion", "&Aplicación").menu();
    l << I("mnuVa", "mnuAplic", "Vías &de aplicación").abre("frmVarias_Tablas");
    l << I("mnuSVa", "mnuAplic", "&Sitios de aplicación").abre("frmVarias_Tablas");
    l << I("mnuViasV", "mnuAplic", "Vías de apli&cación por biológico").abre("frmAsociacionTablas");
    l << I("mnuSV", "mnuAplic", "Si&tios de aplicación por vía").abre("frmAsociacionTablas");
    l << I("mnuVacunadores", "mnuVacunacion", "Vacunad&ores").abre("frmVacunadores");
    l << I("mnuCCC", "mnuVacunacion", "&Contraindicaciones").menu();
    l << I("mnuContra", "mnuCCC", "&Eventos").abre("frmVarias_Tablas");
    l << I("mnuAsoContraBiol", "mnuCCC", "&Biológicos por contraindicaciones").abre("frmAsociacionTablas");
    // Sends a table name through gTabla in addition to the option name. The rows that do not call
    // tabla leave gTabla as it was.
    l << I("mnuEsqTerEdad", "mnuVacunacion", "&Esquemas terminados para la edad")
             .abre("frmEsquemasTerminados")
             .tabla("tblEsquemasTer");
    l << I("mnuInsumos", "mnuTablas", "&Insumos").menu();
    l << I("mnuTiposPresen", "mnuInsumos", "Tipos de &presentación de insumos").abre("frmVarias_Tablas");
    l << I("mnuFormasI", "mnuInsumos", "&Formas de insumos").abre("frmVarias_Tablas");
    l << I("mnuTiposMovi", "mnuInsumos", "Tipos de &movimiento").abre("frmTiposMovto");
    l << sep("mnuRRRRR1", "mnuInsumos");
    l << I("mnuJerin", "mnuInsumos", "&Jeringas").abre("frmVarias_Tablas");
    l << I("mnuCantMinJer", "mnuInsumos", "Ca&ntidades mínimas").abre("frmCantiMinXIPS");
    l << sep("mnuRRR", "mnuInsumos");
    l << I("mnuLab", "mnuInsumos", "&Casas productoras").abre("frmLaboratorios");
    l << I("mnuTiposEqui", "mnuTablas", "&Tipos de equipos").abre("frmVarias_Tablas");
    l << I("mnuEvalua", "mnuTablas", "&Evaluación").menu();
    l << I("mnuGEG", "mnuEvalua", "&Grupos de edad").abre("frmGruposEdad_todos");
    l << I("mnuGrupE", "mnuEvalua", "Grupos de edad por &vacuna ").abre("frmGruposEdadXVac");
    l << sep("mnuRR", "mnuEvalua");
    l << I("mnuRangos", "mnuEvalua", "&Rangos de cobertura por vacuna").abre("frmRiesgos_Rangos");

    // ------------------------------------------------------------ reports
    l << I("mnuReportes", "", "&Reportes").menu();
    l << I("mnuVac", "mnuReportes", "&Vacunación").menu();
    // The report numbers are keys, not positions: this menu runs from 11 to 21 but places 193
    // among them. A row can be moved freely, but its number has to stay with it.
    l << I("mnuUT", "mnuVac", "&Usuarios").reporte(11, "Reporte de Usuarios ");
    l << I("mnuCober", "mnuVac", "&Coberturas por vacuna").reporte(13, "Reporte de Coberturas por vacuna ");
    // Both a report and a job: reporte supplies the window, the number 14 and the title, and
    // trabajo adds the work that goes with them. Removing either call would leave half of the
    // item.
    l << I("mnuEsqueTer", "mnuVac", "Esquemas &adecuados para la edad")
             .reporte(14, "Reporte de Esquemas adecuados para la edad")
             .trabajo(Trabajo::EsquemasAdecuados);
    l << I("mnuPoH", "mnuVac", "&Población activa").reporte(15, "Reporte de Población activa");
    l << I("mnuPobSinVac", "mnuVac", "Población &sin vacunar").reporte(16, "Reporte de Población sin vacunar ");
    l << I("mnuPoVacu", "mnuVac", "Población &vacunada").reporte(17, "Reporte de Población vacunada ");
    l << I("mnuEmba", "mnuVac", "&Gestantes").reporte(18, "Reporte de Gestantes ");
    l << I("mnuVacuXLote", "mnuVac", "Vacuna&dos por biológico específico")
             .reporte(193, "Reporte de Vacunados por biológico específico");
    l << sep("mnuRVac1", "mnuVac");
    l << I("mnuRIPS", "mnuVac", "&Registro de vacunación").reporte(19, "Reporte de Registro de vacunación ");
    l << sep("mnuRVac2", "mnuVac");
    l << I("mnuCitas", "mnuVac", "Ci&tas").reporte(20, "Reporte de Citas ");
    l << sep("mnuRVac3", "mnuVac");
    l << I("mnuRepResp", "mnuVac", "Responsa&bles de Usuarios").reporte(21, "Reporte de Responsables de usuarios");
    l << I("mnuContrai", "mnuReportes", "&Contraindicaciones registradas")
             .reporte(22, "Reporte de Contraindicaciones registradas");
    l << I("mnuResumenVac", "mnuReportes", "&Resúmenes mensuales").menu();
    l << I("mnuConsol", "mnuResumenVac", "&Dosis aplicadas")
             .reporte(41, "Reporte de Resumen mensual de dosis aplicadas ");
    l << I("mnuResxBiol", "mnuResumenVac", "Movimiento de &biológicos")
             .reporte(43, "Reporte de Resumen mensual del movimiento de biológicos ");
    l << I("mnuResJer", "mnuResumenVac", "Mo&vimiento de jeringas")
             .reporte(44, "Reporte de Resumen mensual del movimiento de Jeringas ");
    // The only row that passes true as the last argument of pregunta, so its question is marked to
    // come after gTipoReporte has become 47. The title before it is left empty just to reach that
    // argument.
    l << I("mnuResEsqTer", "mnuResumenVac", "&Esquemas terminados")
             .reporte(47, "Reporte de Resumen mensual de esquemas terminados")
             .pregunta(t("Para generar este reporte actualizado debe ejecutar previamente la opción: "
                         "Utilidades/Actualizar Edades y esquemas adecuados (Item 4: Resumen Esquemas Terminados). "
                         "¿ Desea generar el reporte sabiendo esto ?"),
                       "", true);
    // This report and the next need two values, the report number and the kind of place that lacks
    // a summary. Here aplicar writes 45 and 1, and for the next one 46 and 2.
    l << I("mnuInstSinRes", "mnuResumenVac", "&Instituciones faltantes por resumen mensual")
             .reporte(45, "Reporte de Instituciones sin resumen mensual")
             .tipoSinResumen(1);
    l << I("mnuMpiosSinRes", "mnuResumenVac", "&Municipios faltantes por resumen mensual")
             .reporte(46, "Reporte de Municipios sin resumen mensual")
             .tipoSinResumen(2);
    l << sep("mnuRRes1", "mnuResumenVac");
    // Has a window of its own, so no report number is set and gTipoReporte still holds that of the
    // last report opened. The inconsistencies report at the end of this menu works the same way.
    l << I("mnuAuditoria", "mnuResumenVac", "&Auditoría de Resúmenes").abreSinOpcion("frmAuditoriaResumenes");
    l << I("mnuRepIns", "mnuReportes", "In&sumos").menu();
    l << I("mnuKardex", "mnuRepIns", "&Kárdex").reporte(61, "Reporte de Kárdex");
    l << I("mnuInven", "mnuRepIns", "&Inventario").reporte(62, "Reporte de Inventario");
    l << I("mnuBiolPorVencer", "mnuRepIns", "Insumos por &vencerse")
             .reporte(63, "Reporte de Insumos próximos a vencerse");
    l << I("mnuBiolMin", "mnuRepIns", "Insumos vs &mínimo").reporte(64, "Reporte de Insumos vs Mínimo");
    l << I("mnuRePo", "mnuReportes", "&Población").menu();
    // The third argument replaces the default report window. Numbers 71 to 78 are shared between
    // this menu and the programming menu below: 71, 72, 75 and 76 here, 73, 74, 77 and 78 there.
    l << I("mnuPobl", "mnuRePo", "&Oficial").reporte(71, "Reporte de Poblacion oficial", "frmReportesProgramacion");
    l << I("mnuPobla_Afi", "mnuRePo", "&Afiliada")
             .reporte(72, "Reporte de Poblacion afiliada", "frmReportesProgramacion");
    l << sep("mnuRPob1", "mnuRePo");
    l << I("mnuMpiosSinPobOfi", "mnuRePo", "&Municipios sin población oficial")
             .reporte(75, "Reporte de Municipios sin poblacion oficial", "frmReportesProgramacion");
    l << I("mnuMpiosSinPobAfi", "mnuRePo", "M&unicipios sin población afiliada")
             .reporte(76, "Reporte de Municipios sin poblacion afiliada", "frmReportesProgramacion");
    l << I("mnuRProg", "mnuReportes", "Progra&mación").menu();
    l << I("mnuProgra", "mnuRProg", "&Oficial")
             .reporte(73, "Reporte de Programación oficial", "frmReportesProgramacion");
    l << I("mnuProgAfil", "mnuRProg", "&Afiliada")
             .reporte(74, "Reporte de Programación afiliada", "frmReportesProgramacion");
    l << sep("mnuRProg1", "mnuRProg");
    l << I("mnuMpiosSinProgOfi", "mnuRProg", "&Municipios sin programación oficial")
             .reporte(77, "Reporte de Municipios sin programación oficial", "frmReportesProgramacion");
    l << I("mnuMpiosSinProgAfi", "mnuRProg", "M&unicipios sin programación afiliada")
             .reporte(78, "Reporte de Municipios sin programación afiliada", "frmReportesProgramacion");
    l << I("mnuEval", "mnuReportes", "&Evaluación").menu();
    l << I("mnuCobProg", "mnuEval", "Coberturas &programáticas").reporte(81, "Reporte de Coberturas programáticas");
    l << I("mnuConti_desercion", "mnuEval", "Continuidad vs &Deserción")
             .reporte(83, "Reporte de Continuidad vs Deserción");
    l << I("mnuManejoInsu", "mnuEval", "&Manejo de insumos").reporte(84, "Reporte de Manejo de insumos");
    l << I("mnuEvaRie", "mnuEval", "&Riesgos").menu();
    l << I("mnuRiesgos", "mnuEvaRie", "&Detallado").reporte(88, "Reporte de Evaluación de riesgos - Detallado");
    l << I("mnuRescob", "mnuEvaRie", "&Resumido").reporte(89, "Reporte de Evaluación de riesgos - resumido");
    l << sep("mnuREval1", "mnuEval");
    l << I("mnuSeries", "mnuEval", "&Series cronológicas").reporte(91, "Reporte de Series cronológicas");
    l << I("mnuRepA2", "mnuReportes", "Inconsistencias &Anexos2").abreSinOpcion("frmReporteInconsistenciasAnexos2");

    // ------------------------------------------------------------ utilities
    l << I("mnuUtiles", "", "&Utilidades").menu();
    l << I("mnuCompactar", "mnuUtiles", "C&ompactar base de datos")
             .atajo(ctrl(Qt::Key_M))
             .trabajo(Trabajo::Compactar);
    l << sep("mnuRUt1", "mnuUtiles");
    l << I("mnuimpp", "mnuUtiles", "&Importar").menu();
    // The imports of persons and of monthly summaries name a table ending in _import, while the
    // matching export of persons names tblUsuarios. Most other pairs, such as population or
    // localities, use one name in both directions.
    l << I("mnuImpUsu", "mnuimpp", "&Usuarios/Historias").importa("tblUsuarios_import", "Importación de usuarios");
    l << I("mnuImpRespU", "mnuimpp", "Responsa&bles de Usuarios")
             .importa("tblUsuarios_Resp", "Importación de Responsables de usuarios");
    l << I("mnuImpResumen", "mnuimpp", "&Resúmenes mensuales")
             .importa("tblResumenVacXVac_import", "Importación de resúmenes mensuales");
    l << sep("mnuRImp1", "mnuimpp");
    l << I("mnuPobla", "mnuimpp", "&Población").importa("tblPoblacion", "Importación de población");
    l << I("mnuImpProgra", "mnuimpp", "Progra&mación").importa("tblProgramacion", "Importación de programación");
    l << sep("mnuRImp2", "mnuimpp");
    l << I("mnuImpLocal", "mnuimpp", "&Localidades").importa("tblLocalidades", "Importación de localidades");
    l << I("mnuImpAreas", "mnuimpp", "&Areas").importa("tblAreas", "Importación de áreas");
    l << I("mnuimppm", "mnuimpp", "Pun&tos mapas").menu();
    // The seven map-point imports differ only in table and title. The export menu has the same
    // seven tables, so a level added here needs its counterpart there.
    l << I("mnupm_p", "mnuimppm", "&Países").importa("tblcaractpais", "Importación de puntos de PAISES");
    l << I("mnupm_r", "mnuimppm", "&Regiones").importa("tblcaractreg", "Importación de puntos de REGIONES");
    l << I("mnupm_d", "mnuimppm", "&Departamentos")
             .importa("tblcaractdepto", "Importación de puntos de DEPARTAMENTOS");
    l << I("mnupm_s", "mnuimppm", "&SubRegiones").importa("tblcaractsubreg", "Importación de puntos de SUBREGIONES");
    l << I("mnupm_m", "mnuimppm", "&Municipios").importa("tblcaractmpio", "Importación de puntos de MUNICIPIOS");
    l << I("mnupm_l", "mnuimppm", "&Localidades")
             .importa("tblcaractlocali", "Importación de puntos de LOCALIDADES");
    l << I("mnupm_a", "mnuimppm", "&Areas").importa("tblcaractarea", "Importación de puntos de AREAS");
    l << sep("mnuRImp3", "mnuimpp");
    l << I("mnuImRF", "mnuimpp", "Red de &frío").menu();
    l << I("mnuImpRFEq", "mnuImRF", "&Equipos").importa("tblEquiFrio", "Importación de equipos de red de frío");
    l << I("mnuImpRFTemp", "mnuImRF", "&Temperaturas")
             .importa("tblmeditempint", "Importación de temperaturas de red de frío");
    l << I("mnuImpIPS", "mnuimpp", "Presta&doras(IPS)").importa("tblPrestador", "Importación de IPS");
    l << I("mnuImMovInsu", "mnuimpp", "M&ovimiento de insumos").menu();
    l << I("mnuImpEncab", "mnuImMovInsu", "&Encabezados")
             .importa("tblKardeencabeinst", "Importación de movimiento de insumos - encabezados");
    l << I("mnuImpMvto", "mnuImMovInsu", "&Movimiento")
             .importa("tblKardMoviInst", "Importación de movimiento de insumos - movimiento");
    l << I("mnuImSeries", "mnuimpp", "&Series cronológicas")
             .importa("tblCoberturas_Prog", "Importación de series cronológicas");
    l << sep("mnuRImp4", "mnuimpp");
    // Does not go through importa: this window has its own format and gets no table name, so
    // gTablaImpExp is not written.
    l << I("mnuImportarAnexo2", "mnuimpp", "Ane&xo técnico #2 (para sistema de información KEV Nominal)")
             .abreSinOpcion("frmImportarAnexo2");

    l << I("mnuExportar", "mnuUtiles", "&Exportar").menu();
    // The adjustment makes the date frame and the persons or histories option visible in the
    // shared export window. The next row shows the dates only, and the table exports after them
    // ask for no adjustment.
    l << I("mnuexporusr", "mnuExportar", "&Usuarios/Historias")
             .exportaTabla("tblUsuarios", "Exportación de Usuarios activos")
             .ajuste(Ajuste::FechasYOpcionUsuarios);
    l << I("mnuExpRespU", "mnuExportar", "Responsa&bles de Usuarios")
             .exportaTabla("tblUsuarios_Resp", "Exportación de Responsables de usuarios")
             .ajuste(Ajuste::SoloFechas);
    // Passes true to get the longer notice with the lines about completed schedules. The toolbar
    // copies this row and then replaces only the text of its question.
    l << I("mnuRM", "mnuExportar", "&Resúmenes mensuales")
             .exportaModo("RESUMEN", "Exportación de Resumenes mensuales ")
             .pregunta(avisoExportarResumenes(true));
    l << sep("mnuRExp1", "mnuExportar");
    l << I("mnuExpPob", "mnuExportar", "&Población").exportaTabla("tblPoblacion", "Exportación de población");
    l << I("mnuExpProg", "mnuExportar", "Progra&mación")
             .exportaTabla("tblProgramacion", "Exportación de programación");
    l << sep("mnuRExp2", "mnuExportar");
    l << I("mnuExpLocali", "mnuExportar", "&Localidades")
             .exportaTabla("tblLocalidades", "Exportación de Localidades");
    l << I("mnuExpAreas", "mnuExportar", "&Areas").exportaTabla("tblAreas", "Exportación de Areas");
    l << I("mnupmexp", "mnuExportar", "Pun&tos mapas").menu();
    l << I("mnuepm_p", "mnupmexp", "&Países").exportaTabla("tblcaractpais", "Exportación de puntos de PAISES");
    l << I("mnuepm_r", "mnupmexp", "&Regiones").exportaTabla("tblcaractreg", "Exportación de puntos de REGIONES");
    l << I("mnuepm_d", "mnupmexp", "&Departamentos")
             .exportaTabla("tblcaractdepto", "Exportación de puntos de DEPARTAMENTOS");
    l << I("mnuepm_s", "mnupmexp", "&SubRegiones")
             .exportaTabla("tblcaractsubreg", "Exportación de puntos de SUBREGIONES");
    l << I("mnuepm_m", "mnupmexp", "&Municipios")
             .exportaTabla("tblcaractmpio", "Exportación de puntos de MUNICIPIOS");
    l << I("mnuepm_L", "mnupmexp", "&Localidades")
             .exportaTabla("tblcaractlocali", "Exportación de puntos de LOCALIDADES");
    l << I("mnuepm_a", "mnupmexp", "&Areas").exportaTabla("tblcaractarea", "Exportación de puntos de AREAS");
    l << sep("mnuRExp3", "mnuExportar");
    // The mode words are values handed to the window, not captions. Their exact text, including
    // the space in "RED FRIO", is part of what the two sides agree on and must not be translated
    // or tidied.
    l << I("mnuExpRF", "mnuExportar", "Re&d de frío").exportaModo("RED FRIO", "Exportación de Red de frío");
    l << I("mnuExpIPS", "mnuExportar", "Prestadores(&IPS)").exportaModo("IPS", "Exportación de Prestadoras");
    l << I("mnuExpMI", "mnuExportar", "Mo&vimiento de insumos")
             .exportaModo("INSUMOS", "Exportación de Movimiento de insumos");
    l << I("mnuexporrips", "mnuExportar", "Rips (Usuarios,Procedimientos y &Facturas)")
             .exportaModo("RIPS", "Exportación de RIPS");
    l << I("mnuExpSeries", "mnuExportar", "Series &cronológicas")
             .exportaTabla("tblCoberturas_Prog", "Exportación de series cronologicas");
    // Opens the same window as the monthly summaries under another mode word. The empty entry in
    // its question leaves a blank line before the final sentence.
    l << I("mnuExpResP1", "mnuExportar", "Resúmenes MIVA&KELOR")
             .exportaModo("RESUMEN_REDUREVAZ", "Exportación de Resúmenes REDUREVAZ ")
             .pregunta(lineas({"La exportación de resúmenes mensuales REDUREVAZ",
                               "Genera los archivos planos de Dosis Aplicadas(VAC) y Movimiento de Biologicos(SAL).",
                               "Solo para el nivel Departamental.", "",
                               "¿ Está seguro de iniciar el proceso de exportación ?"}));
    l << sep("mnuRExp4", "mnuExportar");
    l << I("mnuExportarAnexo2", "mnuExportar", "Ane&xo técnico #2 (para sistema de información KEV Nominal)")
             .guardia(AlcanceGuardia::Todas, "la exportacion del anexo tecnico #2")
             .abreSinOpcion("frmExportarAnexo2");

    l << sep("mnuRUt2", "mnuUtiles");
    l << I("mnuActEDA", "mnuUtiles", "Actuali&zar edades y esquemas adecuados")
             .guardia(AlcanceGuardia::Todas, "las Actualizaciones de este módulo")
             .abreSinOpcion("frmActualiEdadesEsquemas");
    // The window is opened in its mass form: ajustarVentana shows the age-group list, checks
    // optOpcion_1, hides the person frame, moves the vaccines frame up into its place and shortens
    // the window.
    l << I("mnuCopiaAplic", "mnuUtiles", "Copiar &aplicaciones")
             .guardia(AlcanceGuardia::Todas, "la copia de aplicaciones")
             .abreSinOpcion("frmCopiaAplicaciones")
             .ajuste(Ajuste::CopiaMasiva);
    l << sep("mnuRUt3", "mnuUtiles");
    l << I("mnuDepura", "mnuUtiles", "Depurar i&nformación").menu();
    l << I("mnuDepDupli", "mnuDepura", "Dup&licidades en usuarios").abreSinOpcion("frmDuplicidades");
    // The number is what frmDepurarInfo reads from gTipoDepuracion to arrange itself. The eleven
    // purge rows use 2, 4, 5, 6, 7, 10, 11, 13, 14, 15 and 99, none of them twice; a repeated
    // number would open the wrong purge.
    l << I("mnuDepUsPas", "mnuDepura", "&Usuarios Pasivos").depura(2);
    l << I("mnuCamID", "mnuDepura", "&Cambios de Identificación").abreSinOpcion("frmCambiosID");
    l << I("mnuDepCitas", "mnuDepura", "Cita&s").depura(7);
    l << I("mnuCorregirFechasVac", "mnuDepura", "&Fechas inconsistentes").abreSinOpcion("frmInconsistenciasHistorias");
    l << sep("mnuRDep1", "mnuDepura");
    l << I("mnuDepRes", "mnuDepura", "&Resumenes mensuales").menu();
    // The four purges of monthly summaries check the user's own institution and pass no process
    // name, so rechazo stays empty for them.
    l << I("mnuDepResXVac", "mnuDepRes", "&Dosis aplicadas").guardia(AlcanceGuardia::Propia).depura(11);
    l << I("mnuDepResMoviBiol", "mnuDepRes", "Movimiento de &biológicos").guardia(AlcanceGuardia::Propia).depura(13);
    l << I("mnuDepResMovJer", "mnuDepRes", "Mo&vimiento de jeringas").guardia(AlcanceGuardia::Propia).depura(14);
    l << I("mnuDepResEsqTer", "mnuDepRes", "&Esquemas terminados").guardia(AlcanceGuardia::Propia).depura(15);
    l << I("mnuDepRF", "mnuDepura", "Re&d de frio (temperaturas)").depura(4);
    l << sep("mnuRDep2", "mnuDepura");
    // A notice, not a question: it recommends another process first and gives the user nothing to
    // refuse. The guard and the purge number are independent of it, so the order of the three
    // calls does not matter.
    l << I("mnuDepMovInsu", "mnuDepura", "&Insumos con saldos = 0")
             .guardia(AlcanceGuardia::Propia)
             .aviso(t("Antes de Depurar insumos con saldos = 0, se recomienda Recalcular Kardex"), Icono::Informacion)
             .depura(5);
    // The question warns that the whole Kárdex may go, and it stands in front of the window that
    // lets the user narrow the purge. Its title is "Cuidado" in place of the empty default.
    l << I("mnuDepInfoIPS", "mnuDepura", "Inicializar &Kárdex")
             .guardia(AlcanceGuardia::Propia)
             .pregunta(lineas({"Este proceso elimina TODOS los registros del Kárdex (o de un Insumo o Lote "
                               "específico) .",
                               "Solo debe ejecutarse si es estrictamente necesario.", " ",
                               "Está totalmente seguro de inicializar el Kárdex ?"}),
                       "Cuidado")
             .depura(99);
    l << I("mnuDepProg", "mnuDepura", "Progra&mación").depura(6);
    l << I("mnuDepRips", "mnuDepura", "Ri&ps").depura(10);
    l << sep("mnuRDep3", "mnuDepura");
    // Its guard (every institution) is part of the job.
    l << I("mnuEliTempo", "mnuDepura", "&Temporales").trabajo(Trabajo::DepurarTemporales);
    l << sep("mnuRDep4", "mnuDepura");
    // The row carries no pregunta because the job asks its own questions; it must first list the
    // persons to be able to say how many there are.
    l << I("mnuDepUsrsSinHist", "mnuDepura", "Usuarios sin historias").trabajo(Trabajo::DepurarUsuariosSinHistorias);
    l << sep("mnuRUt4", "mnuUtiles");
    // This row and the next open one window in two modes, so modoHomologacion is not optional:
    // without it the window would start in the mode of the last use. Only the second row names its
    // process for the refusal.
    l << I("mnuHomCod", "mnuUtiles", "&Homologar Códigos")
             .guardia(AlcanceGuardia::Todas)
             .abreSinOpcion("frmCambiarDatosAdmin")
             .modoHomologacion(88);
    l << I("mnuCamMas", "mnuUtiles", "Cambio &masivo en datos de usuarios")
             .guardia(AlcanceGuardia::Todas, "el proceso de cambio masivo en datos de usuarios")
             .abreSinOpcion("frmCambiarDatosAdmin")
             .modoHomologacion(99);
    l << sep("mnuRUt5", "mnuUtiles");
    l << I("mnuTransac", "mnuUtiles", "&Ver Transacciones").abre("frmTransacciones");
    l << sep("mnuRUt6", "mnuUtiles");
    l << I("mnuAjustesRips", "mnuUtiles", "Ajustar &Rips procedimientos").abreSinOpcion("frmAjusteRips");
    // The guard is declared here because RecuperarRips opens directly with its confirmation. The
    // temporary purge does the opposite and makes the check inside the job.
    l << I("mnuRecuRips", "mnuUtiles", "Recuperar Rips &procedimientos")
             .guardia(AlcanceGuardia::Propia, "el proceso de Recuperar Rips Procedimientos")
             .trabajo(Trabajo::RecuperarRips);
    l << sep("mnuRUt7", "mnuUtiles");
    // Has a guard and also a question of its own, since opening the window leads to a process that
    // should seldom be run.
    l << I("mnuReKardex", "mnuUtiles", "Recalcular &Kardex")
             .guardia(AlcanceGuardia::Propia, "el proceso de Recalcular Kardex")
             .pregunta(t("¿ EN ESTE MOMENTO ES ESTRICTAMENTE NECESARIO REALIZAR EL PROCESO ?"), "CUIDADO")
             .abreSinOpcion("frmRecalcularKardex");
    // Its on-line guard is the procedure's own first step.
    l << I("mnuRecalDosis", "mnuUtiles", "Recalcular &Dosis aplicadas").abreSinOpcion("frmRecalcularDosisAplicadas");

    // ------------------------------------------------------------ system
    l << I("mnuUsr_Sis", "", "&Sistema").menu();
    l << I("mnuSeguri", "mnuUsr_Sis", "&Seguridad").menu();
    l << I("mnuSegPerfiles", "mnuSeguri", "&Perfiles de acceso").abre("frmVarias_Tablas");
    l << I("mnuSegProc", "mnuSeguri", "Pr&ocesos por perfil").abre("frmProcesos");
    l << I("mnuSegUsr", "mnuSeguri", "U&suarios").abre("frmAdmonusrs");
    l << sep("mnuRayaCambioCla", "mnuSeguri");
    // Flags the entry as meant for ordinary accounts only. The flag is merely carried in the item;
    // nothing in this table hides or disables the row.
    l << I("mnuCambiarClave", "mnuSeguri", "&Cambiar mi contraseña")
             .soloCuentasComunes()
             .abreSinOpcion("frmCambiarContrasena");

    // ------------------------------------------------------------ help
    l << I("mnuAyu", "", "Ayu&das").menu();
    // The page is a bare file name, so finding its folder is left to the help job. The web entry
    // below is a different job and carries no page.
    l << I("mnuConteIndi", "mnuAyu", "&Contenido e índice").ayuda("VAKELORHELP.html");
    l << I("mnuKevWeb", "mnuAyu", "Vakelor en la &web").trabajo(Trabajo::PaginasWeb);
    l << I("mnuEnfInmu", "mnuAyu", "&Enfermedades inmunoprevenibles").ayuda("ZAZODIVERE.html");
    l << I("mnuProto", "mnuAyu", "&Protocolos de atención").ayuda("PROTOCOLOS.html");
    l << sep("mnuRNov", "mnuAyu");
    // The builder takes plain literals, but this caption includes the version, a QString known
    // only at run time. The row is therefore turned into an ItemMenu with an empty caption first,
    // and the caption is filled in before it is appended.
    ItemMenu loNuevo = I("mnuLoNuevo", "mnuAyu", "").abreSinOpcion("frmLoNuevo");
    loNuevo.caption = QStringLiteral("&Novedades versión ") + versionPrograma() + QLatin1Char('.');
    l << loNuevo;
    l << sep("mnuRActVer", "mnuAyu");
    l << I("mnuActVer", "mnuAyu", "¿ Como actualizar versión ?").abreSinOpcion("frmComoActVersion");
    l << sep("mnuRAcerca", "mnuAyu");
    l << I("mnuAcerca", "mnuAyu", "&Acerca de...").abreSinOpcion("frmAbout");
    return l;
}

// Returns a copy so that a button can change its title or question without altering the menu. A
// control name that does not exist stops a debug build at the assertion; in a release build the
// button gets an empty item.
ItemMenu copiaDe(const char* control)
{
    const ItemMenu* it = buscarItemMenu(t(control));
    Q_ASSERT(it);
    return it ? *it : ItemMenu{};
}

// The button has its own opcionMenu, apart from the one inside the copied item. They can differ:
// the coverage button names "mnuCober", while its item has no option name because reporte leaves
// that unset.
BotonBarra boton(int indice, const char* descripcion, QStyle::StandardPixmap icono, QStringList procesos,
                 const char* opcion, const ItemMenu& accion)
{
    BotonBarra b;
    b.indice = indice;
    b.descripcion = t(descripcion);
    b.icono = icono;
    b.procesos = std::move(procesos);
    b.opcionMenu = t(opcion);
    b.accion = accion;
    return b;
}

// Only the position is filled in; the empty action and description are what is left to recognise a
// separator by.
BotonBarra separador(int indice)
{
    BotonBarra b;
    b.indice = indice;
    return b;
}

// Positions run from 1 to 18 without gaps, and separators take a number too (6, 11, 16 and 17).
// buscarBotonBarra searches by this number, so it has to stay unique when a button is added.
QList<BotonBarra> construirBarra()
{
    QList<BotonBarra> l;
    // The codes are the processes tied to the button. This one lists four, the cold-chain button
    // two, and the help and exit buttons none.
    l << boton(1, "Vacunación", QStyle::SP_FileDialogDetailedView,
               {QStringLiteral("01010100000000"), QStringLiteral("01010200000000"), QStringLiteral("01010300000000"),
                QStringLiteral("01010400000000")},
               "mnuUsu", copiaDe("mnuUsu"));
    l << boton(2, "Resúmen mensual", QStyle::SP_FileDialogListView, {QStringLiteral("01030100000000")}, "mnuDiario",
               copiaDe("mnuDiario"));
    l << boton(3, "Red de frío", QStyle::SP_DriveHDIcon,
               {QStringLiteral("01040100000000"), QStringLiteral("01040200000000")}, "mnuCF", copiaDe("mnuCF"));
    l << boton(4, "Kárdex", QStyle::SP_FileDialogContentsView, {QStringLiteral("01050100000000")}, "mnuKard",
               copiaDe("mnuKard"));
    BotonBarra cierre = boton(5, "Cierre de Mes", QStyle::SP_DialogSaveButton, {QStringLiteral("01050200000000")},
                              "mnuCierreMes", copiaDe("mnuCierreMes"));
    // Set by hand because boton() has no argument for it. This is the only button that carries the
    // flag; the guard itself comes from the copied menu row.
    cierre.guardiaPrimero = true;
    l << cierre;
    l << separador(6);
    ItemMenu coberturas = copiaDe("mnuCober");
    // Changes the title in the copy only: opened from the menu, the same report keeps "Reporte de
    // Coberturas por vacuna ". The programmatic coverage button below does likewise.
    coberturas.tituloVentana = QStringLiteral(" Coberturas por vacuna ");
    l << boton(7, "Reporte Coberturas por vacuna", QStyle::SP_FileIcon, {QStringLiteral("03010200000000")},
               "mnuCober", coberturas);
    l << boton(8, "Reporte Esquemas adecuados edad", QStyle::SP_FileLinkIcon, {QStringLiteral("03010300000000")},
               "mnuEsqueTer", copiaDe("mnuEsqueTer"));
    l << boton(9, "Auditoría resumenes mensuales", QStyle::SP_FileDialogInfoView, {QStringLiteral("03040700000000")},
               "mnuAuditoria", copiaDe("mnuAuditoria"));
    ItemMenu programaticas = copiaDe("mnuCobProg");
    programaticas.tituloVentana = QStringLiteral("Coberturas programáticas");
    l << boton(10, "Reporte Coberturas programáticas", QStyle::SP_FileDialogNewFolder,
               {QStringLiteral("03090100000000")}, "mnuCobProg", programaticas);
    l << separador(11);
    l << boton(12, "Compactar base de datos", QStyle::SP_BrowserReload, {QStringLiteral("04010000000000")},
               "mnuCompactar", copiaDe("mnuCompactar"));
    l << boton(13, "Importar resumenes mensuales", QStyle::SP_ArrowDown, {QStringLiteral("04030400000000")},
               "mnuImpResumen", copiaDe("mnuImpResumen"));
    ItemMenu exportar = copiaDe("mnuRM");
    // Needs the mnuRM row to have a question; if pregunta were removed from that row, this access
    // would have nothing to work on. Title and icon stay as the menu set them, and only the text
    // becomes the 14-line version.
    exportar.pregunta->texto = avisoExportarResumenes(false);
    l << boton(14, "Exportar resúmenes mensuales", QStyle::SP_ArrowUp, {QStringLiteral("04040400000000")}, "mnuRM",
               exportar);
    // Neither this button nor the exit button gives process codes or an option name, so what they
    // do comes entirely from the copied item.
    l << boton(15, "Ayudas", QStyle::SP_DialogHelpButton, {}, "", copiaDe("mnuConteIndi"));
    l << separador(16) << separador(17);
    l << boton(18, "Salir", QStyle::SP_DialogCloseButton, {}, "", copiaDe("mnuSalir"));
    return l;
}

}  // namespace

const QList<ItemMenu>& itemsMenuPrincipal()
{
    // Built once, at the first call, and constant from then on, so pointers returned by
    // buscarItemMenu stay valid until the program ends. construirMenus must not call
    // buscarItemMenu, since that would enter this initialisation again before it has finished.
    static const QList<ItemMenu> items = construirMenus();
    return items;
}

// Goes through the list in order, ignoring case, and returns the first match, so two controls must
// not differ in case alone. The result is null for an unknown name and has to be checked.
const ItemMenu* buscarItemMenu(const QString& control)
{
    for (const ItemMenu& it : itemsMenuPrincipal())
        if (it.control.compare(control, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

const QList<BotonBarra>& botonesBarra()
{
    // Building the toolbar calls copiaDe, which builds the menu list first if nobody has asked for
    // it yet. The dependency runs one way: the menu never looks at the toolbar.
    static const QList<BotonBarra> botones = construirBarra();
    return botones;
}

// A separator's number is found as well: 6 returns an entry with an empty action, not null. Null
// comes back only for a number outside 1 to 18.
const BotonBarra* buscarBotonBarra(int indice)
{
    for (const BotonBarra& b : botonesBarra())
        if (b.indice == indice)
            return &b;
    return nullptr;
}

}  // namespace vk
