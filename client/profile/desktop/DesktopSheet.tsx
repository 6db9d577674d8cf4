import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isAutostartEnabled, setAutostartEnabled, useDesktopChromeStore } from '@/desktop';
import { SectionTitle, typography, useTheme } from '@/design';
import { DangerLine, Muted, SettingRow, SheetBody, SwitchButton } from '../parts';
import { useCaptureShortcutRecorder } from './useCaptureShortcutRecorder';

/** Launch at login as the host reports it; a change is read back, and the read-back is shown. */
function useLaunchAtLogin() {
  const [on, setOn] = useState(false);
  const [refused, setRefused] = useState(false);
  const shown = useRef(false);
  const alive = useRef(true);

  const show = (value: boolean) => {
    shown.current = value;
    setOn(value);
  };

  useEffect(() => {
    alive.current = true;
    void isAutostartEnabled().then((value) => {
      if (alive.current) show(value);
    });
    return () => {
      alive.current = false;
    };
  }, []);

  const toggle = useCallback(async () => {
    const next = !shown.current;
    show(next);
    setRefused(false);
    const done = await setAutostartEnabled(next);
    const readBack = await isAutostartEnabled();
    if (!alive.current) return;
    show(readBack);
    setRefused(!done || readBack !== next);
  }, []);

  return { on, refused, toggle };
}

export function DesktopSheet() {
  const { t } = useTranslation('profile');
  const theme = useTheme();
  const recorder = useCaptureShortcutRecorder();
  const launch = useLaunchAtLogin();
  const railAutoHide = useDesktopChromeStore((state) => state.railAutoHide);
  const setRailAutoHide = useDesktopChromeStore((state) => state.setRailAutoHide);

  let infoLine: { text: string; danger: boolean } | null = null;
  if (!recorder.isSupported) infoLine = { text: t('desktopCard.shortcut.unsupported'), danger: false };
  else if (recorder.isRecording && recorder.status === 'unrecordable') infoLine = { text: t('desktopCard.shortcut.unrecordable'), danger: true };
  else if (recorder.isRecording) infoLine = { text: t('desktopCard.shortcut.recording'), danger: false };
  else if (recorder.status === 'error') infoLine = { text: t('desktopCard.shortcut.error'), danger: true };

  return (
    <SheetBody testId="desktop-sheet">
      <SectionTitle sheetTitle title={t('desktopCard.sectionTitle')} />
      <div style={{ ...theme.cardSurface(5), borderRadius: 20, padding: '6px 16px' }}>
        <SettingRow
          testId="launch-at-login-row"
          icon="power-off"
          label={t('desktopCard.launchAtLogin.label')}
          description={t('desktopCard.launchAtLogin.description')}
          active={launch.on}
          control={<SwitchButton on={launch.on} label={t('desktopCard.launchAtLogin.label')} onToggle={() => void launch.toggle()} />}
        >
          {launch.refused && <DangerLine testId="launch-at-login-error">{t('desktopCard.launchAtLogin.error')}</DangerLine>}
        </SettingRow>
        <SettingRow
          icon="table-columns"
          label={t('desktopCard.railAutoHide.label')}
          description={t('desktopCard.railAutoHide.description')}
          active={railAutoHide}
          control={
            <SwitchButton on={railAutoHide} label={t('desktopCard.railAutoHide.label')} onToggle={() => setRailAutoHide(!railAutoHide)} />
          }
        />
        <SettingRow
          icon="keyboard"
          label={t('desktopCard.shortcut.label')}
          description={t('desktopCard.shortcut.description')}
          active={!recorder.isRecording}
          control={
            <button
              type="button"
              data-testid="shortcut-key-button"
              aria-pressed={recorder.isRecording}
              onClick={recorder.toggle}
              style={{
                minWidth: 74,
                padding: '8px 12px',
                borderRadius: 10,
                fontFamily: theme.fonts.base,
                fontSize: typography.size.label,
                fontWeight: typography.weight.bold,
                letterSpacing: typography.tracking.wider,
                textAlign: 'center',
                color: theme.colors.ink,
                cursor: 'pointer',
                ...(recorder.isRecording
                  ? { backgroundColor: theme.colors.backgroundSunken, border: `1.5px solid ${theme.colors.inkMuted}`, opacity: 0.5 }
                  : { ...theme.cardSurface(3), opacity: 0.85 }),
              }}
            >
              {recorder.isRecording ? t('desktopCard.shortcut.listening') : (recorder.keys ?? '—')}
            </button>
          }
        />
      </div>
      {infoLine &&
        (infoLine.danger ? (
          <DangerLine testId="shortcut-info">{infoLine.text}</DangerLine>
        ) : (
          <Muted opacity={0.4} style={{ marginTop: 12, ...theme.engrave() }}>
            <span data-testid="shortcut-info">{infoLine.text}</span>
          </Muted>
        ))}
    </SheetBody>
  );
}
