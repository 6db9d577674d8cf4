import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreferences, useUpdatePreferenceMutation, type CaptureNotificationLoudness, type Preferences, type ReminderFrequency } from '@/api/account';
import { TimeOfDayPicker } from '@/components';
import { RadioGroup, SectionTitle, typography, useTheme } from '@/design';
import { Heading, SettingRow, SwitchButton } from '../parts';
import { useAdoptOnce } from '../useAdoptOnce';

type ToggleField =
  | 'practiceRemindersEnabled'
  | 'captureNotificationsEnabled'
  | 'lockScreenPracticeEnabled'
  | 'levelUpEnabled'
  | 'weeklyReportEnabled'
  | 'systemAnnouncementsEnabled';

const TOGGLES: ReadonlyArray<{ field: ToggleField; texts: string; icon: string; before: boolean }> = [
  { field: 'practiceRemindersEnabled', texts: 'practiceReminders', icon: 'dumbbell', before: true },
  { field: 'captureNotificationsEnabled', texts: 'browserCapture', icon: 'puzzle-piece', before: true },
  { field: 'lockScreenPracticeEnabled', texts: 'lockScreenPractice', icon: 'mobile-screen', before: false },
  { field: 'levelUpEnabled', texts: 'levelUp', icon: 'trophy', before: true },
  { field: 'weeklyReportEnabled', texts: 'weeklyReport', icon: 'chart-simple', before: false },
  { field: 'systemAnnouncementsEnabled', texts: 'systemAnnouncements', icon: 'circle-info', before: false },
];
const FREQUENCIES: readonly ReminderFrequency[] = ['daily', 'every2days', 'weekly'];
const DIGEST_MINUTES = [0, 10, 20, 30, 40, 50, 60] as const;
const LOUDNESS: readonly CaptureNotificationLoudness[] = ['active', 'passive'];

interface NotificationChoices {
  toggles: Record<ToggleField, boolean>;
  reminderFrequency: ReminderFrequency;
  practiceTime: string | null;
  captureDigestMinutes: number;
  captureNotificationLoudness: CaptureNotificationLoudness;
}

const BEFORE_LOAD: NotificationChoices = {
  toggles: Object.fromEntries(TOGGLES.map((toggle) => [toggle.field, toggle.before])) as Record<ToggleField, boolean>,
  reminderFrequency: 'daily',
  practiceTime: null,
  captureDigestMinutes: 30,
  captureNotificationLoudness: 'active',
};

/** The stored choices; a missing toggle counts as off, other missing values keep their defaults. */
export function adoptNotificationChoices(stored: Preferences): NotificationChoices {
  return {
    toggles: Object.fromEntries(TOGGLES.map((toggle) => [toggle.field, stored[toggle.field] === true])) as Record<ToggleField, boolean>,
    reminderFrequency: stored.reminderFrequency ?? BEFORE_LOAD.reminderFrequency,
    practiceTime: stored.practiceTime ?? null,
    captureDigestMinutes: stored.captureDigestMinutes ?? BEFORE_LOAD.captureDigestMinutes,
    captureNotificationLoudness: stored.captureNotificationLoudness ?? BEFORE_LOAD.captureNotificationLoudness,
  };
}

function OptionRow<T extends string | number>({
  name,
  options,
  chosen,
  label,
  onChoose,
  disabled,
}: {
  name: string;
  options: readonly T[];
  chosen: T;
  label: (value: T) => string;
  onChoose: (value: T) => void;
  disabled: boolean;
}) {
  const theme = useTheme();
  return (
    <RadioGroup label={name} style={{ display: 'flex', gap: 8, overflowX: 'auto', paddingBottom: 6 }}>
      {options.map((value) => (
        <button
          type="button"
          role="radio"
          aria-checked={chosen === value}
          key={String(value)}
          disabled={disabled}
          onClick={() => onChoose(value)}
          style={{
            flex: '1 0 auto',
            padding: '8px 10px',
            borderRadius: 10,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.caption,
            color: theme.colors.ink,
            cursor: 'pointer',
            fontWeight: chosen === value ? typography.weight.bold : typography.weight.regular,
            ...(chosen === value ? { ...theme.cardSurface(2), border: `0.5px solid ${theme.colors.inkFaint}` } : { background: 'none', border: '0.5px solid transparent', opacity: 0.6 }),
          }}
        >
          {label(value)}
        </button>
      ))}
    </RadioGroup>
  );
}

export function NotificationSettingsSheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { data: preferences } = usePreferences();
  const mutation = useUpdatePreferenceMutation();
  const [choices, setChoices] = useState<NotificationChoices>(BEFORE_LOAD);
  const adopted = useAdoptOnce(preferences, (stored) => setChoices(adoptNotificationChoices(stored)));
  const save = (fields: Partial<Preferences>) => mutation.mutate(fields);

  return (
    <div data-testid="notification-sheet" style={{ padding: '8px 16px 40px' }}>
      <SectionTitle sheetTitle title={t('notificationPreferenceCard.sectionTitle')} locale={i18n.language} />
      <div style={{ ...theme.cardSurface(5), borderRadius: 20, padding: '6px 16px' }}>
        {TOGGLES.map(({ field, texts, icon }) => {
          const on = choices.toggles[field];
          const label = t(`notificationPreferenceCard.toggles.${texts}.label`);
          return (
            <SettingRow
              key={field}
              icon={icon}
              label={label}
              description={t(`notificationPreferenceCard.toggles.${texts}.description`)}
              active={on}
              control={
                <SwitchButton
                  on={on}
                  label={label}
                  disabled={!adopted}
                  onToggle={() => {
                    setChoices((current) => ({ ...current, toggles: { ...current.toggles, [field]: !on } }));
                    save({ [field]: !on });
                  }}
                />
              }
            >
              {field === 'practiceRemindersEnabled' && on && (
                <div data-testid="reminder-block" style={{ paddingLeft: 48, marginTop: 8 }}>
                  <Heading style={{ marginTop: 4 }}>{t('notificationPreferenceCard.reminderFrequency')}</Heading>
                  <OptionRow
                    name={t('notificationPreferenceCard.reminderFrequency')}
                    options={FREQUENCIES}
                    chosen={choices.reminderFrequency}
                    disabled={!adopted}
                    label={(value) => t(`notificationPreferenceCard.frequencies.${value}`)}
                    onChoose={(value) => {
                      setChoices((current) => ({ ...current, reminderFrequency: value }));
                      save({ reminderFrequency: value });
                    }}
                  />
                  <Heading>{t('learningCard.practiceSchedule')}</Heading>
                  <TimeOfDayPicker
                    value={choices.practiceTime}
                    onChange={(time) => {
                      setChoices((current) => ({ ...current, practiceTime: time }));
                      save({ practiceTime: time });
                    }}
                  />
                </div>
              )}
              {field === 'captureNotificationsEnabled' && on && (
                <div data-testid="capture-block" style={{ paddingLeft: 48, marginTop: 8 }}>
                  <Heading style={{ marginTop: 4 }}>{t('notificationPreferenceCard.captureDigest')}</Heading>
                  <OptionRow
                    name={t('notificationPreferenceCard.captureDigest')}
                    options={DIGEST_MINUTES}
                    chosen={choices.captureDigestMinutes as (typeof DIGEST_MINUTES)[number]}
                    disabled={!adopted}
                    label={(value) =>
                      value === 0
                        ? t('notificationPreferenceCard.captureDigestInstant')
                        : t('notificationPreferenceCard.captureDigestMinutes', { count: value })
                    }
                    onChoose={(value) => {
                      setChoices((current) => ({ ...current, captureDigestMinutes: value }));
                      save({ captureDigestMinutes: value });
                    }}
                  />
                  <Heading>{t('notificationPreferenceCard.captureLoudness')}</Heading>
                  <OptionRow
                    name={t('notificationPreferenceCard.captureLoudness')}
                    options={LOUDNESS}
                    chosen={choices.captureNotificationLoudness}
                    disabled={!adopted}
                    label={(value) => t(`notificationPreferenceCard.loudness.${value}`)}
                    onChoose={(value) => {
                      setChoices((current) => ({ ...current, captureNotificationLoudness: value }));
                      save({ captureNotificationLoudness: value });
                    }}
                  />
                </div>
              )}
            </SettingRow>
          );
        })}
      </div>
    </div>
  );
}
