<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FileFixingPage</name>
    <message>
        <source>Quickly recover files that cannot be shown on local disk, USB drive or SD card.</source>
        <translation>快速找回本地磁盘、U 盘或 SD 卡上无法显示的文件。</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>选择驱动器：</translation>
    </message>
    <message>
        <source>Show hidden files.</source>
        <translation>显示隐藏的文件。</translation>
    </message>
    <message>
        <source>Check and fix file system error.</source>
        <translation>检查并修复文件系统错误。</translation>
    </message>
    <message>
        <source>Check file system error and automatically fix file.</source>
        <translation>检查文件系统错误并自动修复文件。</translation>
    </message>
    <message>
        <source>Remove shortcuts left by viruses</source>
        <translation>删除病毒留下的快捷方式</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>修复</translation>
    </message>
</context>
<context>
    <name>FileFixingProgress</name>
    <message>
        <source>files and folders</source>
        <translation>文件和文件夹</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>可用空间</translation>
    </message>
    <message>
        <source>Showing hidden files... 1 entry refused (%1)</source>
        <translation>正在显示隐藏的文件... 1 项被拒绝（%1）</translation>
    </message>
    <message>
        <source>Showing hidden files... %1 entries refused (%2)</source>
        <translation>正在显示隐藏的文件... %1 项被拒绝（%2）</translation>
    </message>
    <message>
        <source>Showing hidden files... (%1)</source>
        <translation>正在显示隐藏的文件...（%1）</translation>
    </message>
    <message>
        <source>Restoring system file marks: %1 of %2 (%3)</source>
        <translation>正在恢复系统文件属性：%1/%2（%3）</translation>
    </message>
    <message>
        <source>stage %1 of %2</source>
        <translation>阶段 %1/%2</translation>
    </message>
    <message>
        <source>stage %1</source>
        <translation>阶段 %1</translation>
    </message>
    <message>
        <source>Checking the disk... (%1)</source>
        <translation>正在检查磁盘...（%1）</translation>
    </message>
    <message>
        <source>Checking the disk: %1, %2 % (%3)</source>
        <translation>正在检查磁盘：%1，%2%（%3）</translation>
    </message>
    <message>
        <source>Checking the disk: %1 (%2)</source>
        <translation>正在检查磁盘：%1（%2）</translation>
    </message>
</context>
<context>
    <name>FileFixingResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>操作已完成</translation>
    </message>
    <message>
        <source>Operation Not Completed</source>
        <translation>操作未完成</translation>
    </message>
    <message>
        <source>Drive Not Found</source>
        <translation>找不到驱动器</translation>
    </message>
    <message>
        <source>The chosen drive is no longer there.
Nothing was done: please choose
the drive again.</source>
        <translation>所选驱动器已不存在。
未执行任何操作，
请重新选择驱动器。</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>驱动器已更改</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>列表生成后驱动器已更改，
因此未执行任何操作。
请重新选择驱动器。</translation>
    </message>
    <message>
        <source>No option was chosen, so nothing
was done. Tick at least one option.</source>
        <translation>未选择任何选项，因此未执行操作。
请至少勾选一个选项。</translation>
    </message>
    <message>
        <source>The disk check could not be started.</source>
        <translation>无法启动磁盘检查。</translation>
    </message>
    <message>
        <source>The disk check stopped unexpectedly.</source>
        <translation>磁盘检查意外停止。</translation>
    </message>
    <message>
        <source>The disk check stopped responding.</source>
        <translation>磁盘检查已停止响应。</translation>
    </message>
    <message>
        <source>The disk check printed without end.</source>
        <translation>磁盘检查输出过多，已被中止。</translation>
    </message>
    <message>
        <source>Windows could not check the drive.</source>
        <translation>Windows 无法检查该驱动器。</translation>
    </message>
    <message>
        <source>The disk check gave no report.</source>
        <translation>磁盘检查没有给出结果。</translation>
    </message>
    <message>
        <source>Hidden files are visible again.</source>
        <translation>隐藏的文件已重新显示。</translation>
    </message>
    <message>
        <source>Hidden files could not be shown.</source>
        <translation>无法显示隐藏的文件。</translation>
    </message>
    <message>
        <source>Close the programs using it and retry.</source>
        <translation>请关闭正在使用它的程序，然后重试。</translation>
    </message>
    <message>
        <source>If write-protected, use Write Protection.</source>
        <translation>如有写保护，请使用“写保护”。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Write Protection</source>
        <translatorcomment>This translation is the Orvane Tandry project&apos;s own work.</translatorcomment>
        <translation>写保护</translation>
    </message>
    <message>
        <source>File Fixing</source>
        <translation>文件修复</translation>
    </message>
    <message>
        <source>System Update Management</source>
        <translation>系统更新管理</translation>
    </message>
    <message>
        <source>Launch automatically at login</source>
        <translation>登录时自动启动</translation>
    </message>
    <message>
        <source>Left-click or double-click to show main interface</source>
        <translation>单击或双击以显示主界面</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>StartupResult</name>
    <message>
        <source>Orvane Tandry is running.</source>
        <translation>Orvane Tandry 已在运行。</translation>
    </message>
    <message>
        <source>You must run with administrator privileges.</source>
        <translation>必须以管理员身份运行。</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Operation is in progress. Please wait a moment...</source>
        <translation>正在执行操作，请稍候...</translation>
    </message>
</context>
<context>
    <name>ToolPageResult</name>
    <message>
        <source>Operation Completed</source>
        <translation>操作已完成</translation>
    </message>
    <message>
        <source>Please click the button below to view.</source>
        <translation>请单击下方的按钮查看。</translation>
    </message>
    <message>
        <source>Another Operation Running</source>
        <translation>另一项操作正在进行</translation>
    </message>
    <message>
        <source>Another operation is running on
this PC, so nothing was done. Please
try again when it has finished.</source>
        <translation>这台电脑上正在进行另一项操作，
因此未执行任何操作。
请在其完成后重试。</translation>
    </message>
</context>
<context>
    <name>UpdatePage</name>
    <message>
        <source>Easily disable/enable Windows Automatic Updates.</source>
        <translation>轻松禁用/启用 Windows 自动更新。</translation>
    </message>
    <message>
        <source>Keep automatic updates off</source>
        <translation>保持自动更新关闭</translation>
    </message>
    <message>
        <source>Across restarts only with &quot;Launch automatically at login&quot;.</source>
        <translation>仅在勾选“登录时自动启动”时，重启后仍保持关闭。</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source>Windows switched automatic updates back on</source>
        <translation>Windows 重新开启了自动更新</translation>
    </message>
    <message>
        <source>&quot;Disable&quot; on System Update Management switches them off again.</source>
        <translation>在“系统更新管理”中单击“禁用”可再次关闭。</translation>
    </message>
    <message>
        <source>Windows switched updates back on; they were switched off again.</source>
        <translation>Windows 重新开启了更新，现已再次关闭。</translation>
    </message>
    <message>
        <source>Windows switched updates back on; switching them off again did not fully work.</source>
        <translation>Windows 重新开启了更新，未能完全再次关闭。</translation>
    </message>
    <message>
        <source>Orvane Tandry switched them off again.</source>
        <translation>Orvane Tandry 已将其再次关闭。</translation>
    </message>
    <message>
        <source>Orvane Tandry could not switch them all off again.</source>
        <translation>Orvane Tandry 未能将其全部再次关闭。</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>UpdateResult</name>
    <message>
        <source>Update Medic stops at the next restart.</source>
        <translation>Update Medic 将在下次重启时停止。</translation>
    </message>
    <message>
        <source>Windows may switch updates back on.</source>
        <translation>Windows 可能会重新开启更新。</translation>
    </message>
    <message>
        <source>starting the service</source>
        <translation>启动服务</translation>
    </message>
    <message>
        <source>stopping the service</source>
        <translation>停止服务</translation>
    </message>
    <message>
        <source>its start type</source>
        <translation>启动类型</translation>
    </message>
    <message>
        <source>the policy</source>
        <translation>策略</translation>
    </message>
    <message>
        <source>Not done:</source>
        <translation>未完成：</translation>
    </message>
    <message>
        <source>Operation Completed</source>
        <translation>操作已完成</translation>
    </message>
    <message>
        <source>Automatic Updates have been enabled.</source>
        <translation>已启用自动更新。</translation>
    </message>
    <message>
        <source>Automatic Updates have been disabled.</source>
        <translation>已禁用自动更新。</translation>
    </message>
    <message>
        <source>Automatic Updates Still Off</source>
        <translation>自动更新仍然关闭</translation>
    </message>
    <message>
        <source>Automatic Updates Still On</source>
        <translation>自动更新仍然开启</translation>
    </message>
    <message>
        <source>Automatic Updates could not be enabled.</source>
        <translation>无法启用自动更新。</translation>
    </message>
    <message>
        <source>Automatic Updates could not be disabled.</source>
        <translation>无法禁用自动更新。</translation>
    </message>
    <message>
        <source>Automatic Updates Partly On</source>
        <translation>自动更新部分开启</translation>
    </message>
    <message>
        <source>Automatic Updates Partly Off</source>
        <translation>自动更新部分关闭</translation>
    </message>
    <message>
        <source>Automatic Updates are partly enabled.</source>
        <translation>自动更新仅部分启用。</translation>
    </message>
    <message>
        <source>Automatic Updates are partly disabled.</source>
        <translation>自动更新仅部分禁用。</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>After each part of the list of what was not done but the last.</extracomment>
        <translation>，</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>After the last part of the list of what was not done.</extracomment>
        <translation>。</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>boot</source>
        <translation>引导</translation>
    </message>
    <message>
        <source>system</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>start type unknown</source>
        <translation>启动类型未知</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>正在启动</translation>
    </message>
    <message>
        <source>stopping</source>
        <translation>正在停止</translation>
    </message>
    <message>
        <source>running</source>
        <translation>正在运行</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>Update service: %1, %2</source>
        <translation>更新服务：%1，%2</translation>
    </message>
    <message>
        <source>Update Medic: not on this system</source>
        <translation>Update Medic：此系统中没有</translation>
    </message>
    <message>
        <source>Update Medic: %1 from the next restart</source>
        <translation>Update Medic：下次重启后为%1</translation>
    </message>
    <message>
        <source>Update Medic: %1</source>
        <translation>Update Medic：%1</translation>
    </message>
    <message>
        <source>Policy: automatic updates off</source>
        <translation>策略：自动更新关闭</translation>
    </message>
    <message>
        <source>Policy: automatic updates on</source>
        <translation>策略：自动更新开启</translation>
    </message>
    <message>
        <source>the update service runs</source>
        <translation>更新服务正在运行</translation>
    </message>
    <message>
        <source>its start type is no longer disabled</source>
        <translation>更新服务已不再禁用</translation>
    </message>
    <message>
        <source>the policy is off</source>
        <translation>关闭更新的策略已取消</translation>
    </message>
    <message>
        <source>Update Medic is enabled</source>
        <translation>Update Medic 已启用</translation>
    </message>
    <message>
        <source>Windows switched updates back on: %1. &quot;Disable&quot; switches them off again.</source>
        <translation>Windows 重新开启了更新：%1。单击“禁用”可再次关闭。</translation>
    </message>
</context>
<context>
    <name>VirusCleanup</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>还原...</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Put back the files moved to quarantine on:</source>
        <translation>还原以下时间移入隔离区的文件：</translation>
    </message>
</context>
<context>
    <name>VirusCleanupResult</name>
    <message numerus="yes">
        <source>%n shortcut(s)</source>
        <translation>
            <numerusform>%n 个快捷方式</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script(s)</source>
        <translation>
            <numerusform>%n 个脚本</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n program(s)</source>
        <translation>
            <numerusform>%n 个程序</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source> and </source>
        <translation>和 </translation>
    </message>
    <message>
        <source>Your files are in the folder with a blank name in %1\.</source>
        <translation>您的文件在 %1\ 下名称为空白的文件夹中。</translation>
    </message>
    <message>
        <source>Your files are visible again.</source>
        <translation>您的文件已重新显示。</translation>
    </message>
    <message numerus="yes">
        <source>%1 left by a virus were moved to quarantine.</source>
        <extracomment>%1 lists what was moved: &quot;3 shortcuts, 1 script and autorun.inf&quot;.</extracomment>
        <translation>
            <numerusform>病毒留下的以下内容已移入隔离区：%1。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) left by a virus were moved to quarantine.</source>
        <translation>
            <numerusform>病毒留下的 %n 项内容已移入隔离区。</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was moved: drive is read-only.</source>
        <translation>未移动任何文件：驱动器为只读。</translation>
    </message>
    <message>
        <source>Some virus files could not be moved.</source>
        <translation>部分病毒文件无法移动。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) are back where they were.</source>
        <translation>
            <numerusform>%n 个文件已还原到原位置。</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was put back: something now</source>
        <translation>未还原任何文件：原位置已有其他内容，</translation>
    </message>
    <message>
        <source>stands at %1</source>
        <translation>位于 %1</translation>
    </message>
    <message>
        <source>and at %1 more places.</source>
        <translation>另外还有 %1 处。</translation>
    </message>
    <message>
        <source>The quarantined files do not match
their record: nothing was put back.</source>
        <translation>隔离的文件与记录不符，
未还原任何文件。</translation>
    </message>
    <message>
        <source>The drive is not there or refuses
writing. Insert it and try again.</source>
        <translation>驱动器不存在或拒绝写入。
请插入驱动器后重试。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were put back.</source>
        <translation>
            <numerusform>已还原 %n 个文件。</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to Restore</source>
        <translation>没有可还原的文件</translation>
    </message>
    <message>
        <source>The quarantine holds no files.</source>
        <translation>隔离区中没有文件。</translation>
    </message>
    <message>
        <source>Nothing Restored</source>
        <translation>未还原任何文件</translation>
    </message>
    <message>
        <source>Restore Completed</source>
        <translation>还原已完成</translation>
    </message>
    <message>
        <source>Restore Not Completed</source>
        <translation>还原未完成</translation>
    </message>
</context>
<context>
    <name>WriteProtectionPage</name>
    <message>
        <source>Safely disable/enable Write Protection.</source>
        <translation>安全地禁用/启用写保护。</translation>
    </message>
    <message>
        <source>Please make sure &quot;Switch&quot; on USB drive or SD card is disabled.</source>
        <translation>请确保 U 盘或 SD 卡上的“开关”处于关闭状态。</translation>
    </message>
    <message>
        <source>Choose drive:</source>
        <translation>选择驱动器：</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>WriteProtectionResult</name>
    <message>
        <source>Write Protection Still On</source>
        <translation>写保护仍然开启</translation>
    </message>
    <message>
        <source>Drive Changed</source>
        <translation>驱动器已更改</translation>
    </message>
    <message>
        <source>The drive has changed since the list
was made, so nothing was done.
Please choose the drive again.</source>
        <translation>列表生成后驱动器已更改，
因此未执行任何操作。
请重新选择驱动器。</translation>
    </message>
    <message>
        <source>Nothing Was Done</source>
        <translation>未执行任何操作</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
is a folder or a special file, so
nothing was run. Please remove it.</source>
        <translation>程序旁的 change_attrib.txt 是文件夹
或特殊文件，因此未执行任何操作。
请将其删除。</translation>
    </message>
    <message>
        <source>change_attrib.txt beside the program
could not be replaced, so nothing
was run. Please remove it.</source>
        <translation>程序旁的 change_attrib.txt 无法替换，
因此未执行任何操作。
请将其删除。</translation>
    </message>
    <message>
        <source>The disk script could not be written
beside the program, so nothing
was run.</source>
        <translation>无法在程序旁写入磁盘脚本，
因此未执行任何操作。</translation>
    </message>
    <message>
        <source>Write Protection Not Set</source>
        <translation>未能设置写保护</translation>
    </message>
    <message>
        <source>Files on the drive are still in use.
Close what uses the drive, or
remove and re-insert it.</source>
        <translation>驱动器上的文件仍在使用中。
请关闭正在使用它的程序，
或拔出后重新插入驱动器。</translation>
    </message>
    <message>
        <source>The drive still takes writing.
Please re-insert it and try again.</source>
        <translation>驱动器仍可写入。
请重新插入后重试。</translation>
    </message>
    <message>
        <source>The system policy StorageDevicePolicies
WriteProtect makes USB drives read-only.
A change applies at the next plug-in.</source>
        <translation>系统策略 StorageDevicePolicies
WriteProtect 使 U 盘变为只读。
更改在下次插入时生效。</translation>
    </message>
    <message>
        <source>A system policy makes removable
disks read-only: the value Deny_Write
of RemovableStorageDevices.</source>
        <translation>系统策略使可移动磁盘变为只读：
RemovableStorageDevices 下的
Deny_Write 值。</translation>
    </message>
    <message>
        <source>A BitLocker policy makes drives
without BitLocker read-only: the
value RDVDenyWriteAccess of FVE.</source>
        <translation>BitLocker 策略使未受 BitLocker 保护的
驱动器变为只读：FVE 下的
RDVDenyWriteAccess 值。</translation>
    </message>
    <message>
        <source>Its lock switch or the drive itself
refuses writing. Slide the switch
and re-insert the drive.</source>
        <translation>锁定开关或驱动器本身拒绝写入。
请拨动开关，
然后重新插入驱动器。</translation>
    </message>
    <message>
        <source>The drive still refuses writing.
Please re-insert it and try again.</source>
        <translation>驱动器仍拒绝写入。
请重新插入后重试。</translation>
    </message>
</context>
</TS>
