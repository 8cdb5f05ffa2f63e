<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation>Быстро верните файлы, которые не видны на локальном диске, USB-накопителе или SD-карте.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Выберите диск:</translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation>Показать скрытые файлы.</translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation>Исправить ошибки файловой системы.</translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation>Проверяет файловую систему и сам исправляет ошибки.</translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation>Удалить вирусные ярлыки</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Исправить</translation>
    </message>
</context>
<context>
    <name>FileFixingProgress</name>
    <message>
        <source>files and folders</source>
        <translation>файлы и папки</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>свободное место</translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation>Показ скрытых файлов... недоступно: 1 (%1)</translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation>Показ скрытых файлов... недоступно: %1 (%2)</translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation>Показ скрытых файлов... (%1)</translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation>Восстановление атрибутов: %1 из %2 (%3)</translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation>этап %1 из %2</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>этап %1</translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation>Проверка диска... (%1)</translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation>Проверка диска: %1, %2 % (%3)</translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation>Проверка диска: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Операция выполнена</translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation>Операция не выполнена</translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation>Диск не найден</translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation>Выбранного диска больше нет.
Ничего не сделано: выберите
диск еще раз.</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Диск изменился</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>Диск изменился после составления
списка, поэтому ничего не сделано.
Выберите диск еще раз.</translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation>Ни один пункт не выбран, ничего
не сделано. Отметьте хотя бы один.</translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation>Не удалось запустить проверку диска.</translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation>Проверка диска внезапно прервалась.</translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation>Проверка диска перестала отвечать.</translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation>Проверка диска выводила без конца.</translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation>Windows не удалось проверить диск.</translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation>Проверка диска не дала отчета.</translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation>Скрытые файлы снова видны.</translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation>Не удалось показать скрытые файлы.</translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation>Закройте программы и повторите.</translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation>Снять защиту: «Защита от записи».</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translatorcomment>This translation is the Orvane Tandry project&apos;s own work.</translatorcomment>
        <translation>Защита от записи</translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation>Исправление файлов</translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation>Управление обновлениями</translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation>Запускать при входе</translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation>Щелкните или дважды щелкните, чтобы открыть главное окно</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>StartupResult</name>
    <message>
        <source>Orvane Tandry is running.</source>
        <translation>Orvane Tandry уже работает.</translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation>Запустите от имени администратора.</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation>Выполняется операция. Подождите...</translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>Операция выполнена</translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation>Нажмите кнопку ниже для просмотра.</translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation>Идет другая операция</translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation>На этом компьютере идет другая
операция, поэтому ничего не сделано.
Повторите, когда она завершится.</translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation>Легко отключайте и включайте автоматические обновления Windows.</translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation>Держать обновления отключенными</translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation>После перезагрузки — только с «Запускать при входе».</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Не готово</translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation>Windows снова включила автоматические обновления</translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation>Кнопка «Отключить» в разделе «Управление обновлениями» снова их отключит.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation>Windows снова включила обновления; они опять отключены.</translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation>Windows снова включила обновления; отключить их опять удалось не полностью.</translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation>Программа Orvane Tandry опять их отключила.</translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation>Программе Orvane Tandry не удалось опять отключить их все.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation>Перезагрузка остановит Update Medic.</translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation>Windows может снова их включить.</translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation>запуск службы</translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation>остановка службы</translation>
    </message>
    <message>
        <source>its start type</source>
        <translation>тип запуска</translation>
    </message>
    <message>
        <source>the policy</source>
        <translation>политика</translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation>Не выполнено:</translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation>Операция выполнена</translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation>Обновления Windows включены.</translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation>Обновления Windows отключены.</translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation>Обновления не включены</translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation>Обновления не отключены</translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation>Не удалось включить обновления.</translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation>Не удалось отключить обновления.</translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation>Включено не полностью</translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation>Отключено не полностью</translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation>Обновления включены не полностью.</translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation>Обновления отключены не полностью.</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>After each part of the list of what was not done but the last.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>After the last part of the list of what was not done.</extracomment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>boot</source>
        <translation>загрузка</translation>
    </message>
    <message>
        <source>system</source>
        <translation>система</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>автоматически</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>вручную</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>отключена</translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation>тип неизвестен</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>остановлена</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>запуск</translation>
    </message>
    <message>
        <source>stopping</source>
        <translation>остановка</translation>
    </message>
    <message>
        <source>running</source>
        <translation>выполняется</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>на паузе</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>не отвечает</translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation>Служба обновления: %1, %2</translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation>Update Medic: нет в этой системе</translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation>Update Medic: %1 после перезагрузки</translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation>Update Medic: %1</translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation>Политика: обновления отключены</translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation>Политика: обновления включены</translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation>служба обновления запущена</translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation>служба больше не отключена</translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation>политика снята</translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation>Update Medic включена</translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation>Windows снова включила обновления: %1. Кнопка «Отключить» снова их отключит.</translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n файл</numerusform>
            <numerusform>%n файла</numerusform>
            <numerusform>%n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Восстановить...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Put back the files moved to quarantine on:</source>
        <translation>Вернуть файлы, помещенные в карантин:</translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n&#xa0;ярлык</numerusform>
            <numerusform>%n&#xa0;ярлыка</numerusform>
            <numerusform>%n&#xa0;ярлыков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script(s)</source>
        <translation>
            <numerusform>%n&#xa0;сценарий</numerusform>
            <numerusform>%n&#xa0;сценария</numerusform>
            <numerusform>%n&#xa0;сценариев</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n program(s)</source>
        <translation>
            <numerusform>%n&#xa0;программа</numerusform>
            <numerusform>%n&#xa0;программы</numerusform>
            <numerusform>%n&#xa0;программ</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> and </source>
        <translation> и&#xa0;</translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation>Ваши файлы в папке без имени на %1\.</translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation>Ваши файлы снова видны.</translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>Следы вируса перемещены в карантин: %1.</numerusform>
            <numerusform>Следы вируса перемещены в карантин: %1.</numerusform>
            <numerusform>Следы вируса перемещены в карантин: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>Следы вируса перемещены в карантин: %n&#xa0;объект.</numerusform>
            <numerusform>Следы вируса перемещены в карантин: %n&#xa0;объекта.</numerusform>
            <numerusform>Следы вируса перемещены в карантин: %n&#xa0;объектов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation>Не перемещено: запись запрещена.</translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation>Часть файлов вируса не перемещена.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n файл возвращен на место.</numerusform>
            <numerusform>%n файла возвращены на место.</numerusform>
            <numerusform>%n файлов возвращены на место.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation>Ничего не возвращено: место занято</translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation>по пути %1</translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation>и еще мест: %1.</translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation>Файлы в карантине не совпадают
с записью: ничего не восстановлено.</translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation>Диска нет или он запрещает запись.
Вставьте его и повторите попытку.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>%n файл восстановлен.</numerusform>
            <numerusform>%n файла восстановлены.</numerusform>
            <numerusform>%n файлов восстановлены.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation>Нечего восстанавливать</translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation>В карантине нет файлов.</translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation>Ничего не восстановлено</translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation>Восстановление выполнено</translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation>Восстановлено не все</translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation>Безопасно отключайте и включайте защиту от записи.</translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation>Убедитесь, что «переключатель» на USB-накопителе или SD-карте выключен.</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>Выберите диск:</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation>Защита от записи не снята</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>Диск изменился</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>Диск изменился после составления
списка, поэтому ничего не сделано.
Выберите диск еще раз.</translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation>Ничего не сделано</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation>change_attrib.txt возле программы —
папка или особый файл, ничего
не выполнено. Удалите его.</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation>Не удалось заменить change_attrib.txt
рядом с программой, поэтому ничего
не выполнено. Удалите его.</translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation>Не удалось записать сценарий диска
рядом с программой, поэтому ничего
не выполнено.</translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation>Защита не включена</translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation>Файлы на диске еще используются.
Закройте программы, занявшие его,
или извлеките и вставьте его снова.</translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation>Запись на диск все еще возможна.
Вставьте его заново и повторите.</translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation>Политика StorageDevicePolicies
WriteProtect запрещает запись на USB.
Изменение — при переподключении.</translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation>Системная политика запрещает
запись на съемные диски: значение
Deny_Write в RemovableStorageDevices.</translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation>Политика BitLocker запрещает запись
на диски без BitLocker: значение
RDVDenyWriteAccess в FVE.</translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation>Переключатель защиты или сам диск
запрещает запись. Сдвиньте его
и вставьте диск заново.</translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation>Диск все еще запрещает запись.
Вставьте его заново и повторите.</translation>
    </message>
</context>
</TS>
