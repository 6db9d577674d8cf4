import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreferences, useUpdatePreferenceMutation } from '@/api/account';
import { isLinuxShell } from '@/desktop';
import { Icon, RadioGroup, SectionTitle, typography, useBoxWidth, useTheme } from '@/design';
import { hasAnyVoiceAsync, listVoicesAsync, ownEntry, speakAsync, type SpeechVoice } from '@/services';
import { useVoiceStore } from '@/stores';
import { ChoiceTile, Heading, Muted } from '../parts';
import { adoptPracticeModules, PRACTICE_MODULES, togglePracticeModule, type PracticeModule } from '../settingLists';
import { useAdoptOnce } from '../useAdoptOnce';

const RUNNING_SUMS = [2, 5, 11, 24, 49];
const PREVIEW_WORDS: Record<string, string> = {
  en: 'pronunciation', tr: 'telaffuz', de: 'Aussprache', es: 'pronunciación', fr: 'prononciation',
  it: 'pronuncia', ja: '発音', pt: 'pronúncia', ru: 'произношение', zh: '发音',
};

/** The x position of each dot of the interval chart at width W. */
export function fsrsChartPoints(width: number): Array<{ x: number; y: number }> {
  const last = RUNNING_SUMS[RUNNING_SUMS.length - 1] ?? 1;
  return RUNNING_SUMS.map((sum, index) => ({ x: 3 + (sum / last) * Math.max(width - 6, 1), y: 36 - 6 * index }));
}

export function FsrsIntervalChart({ width }: { width: number }) {
  const theme = useTheme();
  return (
    <div data-testid="fsrs-chart">
      <svg width={width} height={56} aria-hidden>
        <line x1={0} x2={width} y1={42} y2={42} stroke={theme.colors.ink} strokeOpacity={0.15} />
        {fsrsChartPoints(width).map(({ x, y }) => (
          <g key={x}>
            <line x1={x} x2={x} y1={42} y2={y} stroke={theme.colors.ink} strokeOpacity={0.25} />
            <circle cx={x} cy={y} r={3} fill={theme.accentAt(1).fill} />
          </g>
        ))}
      </svg>
      <div style={{ display: 'flex', justifyContent: 'space-between', marginTop: -8, fontSize: typography.size.micro, fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wide, color: theme.colors.ink, opacity: 0.4 }}>
        <span>2d</span>
        <span>49d</span>
      </div>
    </div>
  );
}

export function PronunciationVoicePicker({ language }: { language: string }) {
  const { t } = useTranslation('profile');
  const theme = useTheme();
  const [voices, setVoices] = useState<SpeechVoice[] | null>(null);
  // The Linux note (install a speech service) fits only a device without any voice: the
  // Linux host's web view always has its English voices, which other languages lack.
  const [noVoiceAtAll, setNoVoiceAtAll] = useState(false);
  const [open, setOpen] = useState(false);
  const storedId = useVoiceStore((state) => ownEntry(state.voiceIdByLanguage, language));
  const setVoice = useVoiceStore((state) => state.setVoice);

  useEffect(() => {
    let current = true;
    setVoices(null);
    void Promise.all([listVoicesAsync(language), hasAnyVoiceAsync()]).then(
      ([list, anyVoice]) => {
        if (!current) return;
        setNoVoiceAtAll(!anyVoice);
        setVoices(list);
      },
      () => current && setVoices([]),
    );
    return () => {
      current = false;
    };
  }, [language]);

  const chosen = voices?.find((voice) => voice.id === storedId);
  const pill = voices === null ? t('learningCard.voiceLoading') : chosen ? `${chosen.name} · ${chosen.language}` : t('learningCard.voiceAutomatic');
  const choose = (voice: SpeechVoice | null) => {
    setVoice(language, voice?.id ?? null);
    void speakAsync(ownEntry(PREVIEW_WORDS, language) ?? PREVIEW_WORDS.en ?? '', { language, voiceId: voice?.id ?? null }).catch(() => undefined);
  };
  const row = (key: string, name: string, caption: string, selected: boolean, onPress: () => void) => (
    <ChoiceTile key={key} selected={selected} onPress={onPress} label={name} style={{ display: 'flex', alignItems: 'center', gap: 10, textAlign: 'left', transform: 'none', ...(selected ? { ...theme.cardSurface(0), border: `1px solid ${theme.colors.inkFaint}` } : { background: 'none', border: 'none', boxShadow: 'none' }) }}>
      <Icon name="volume-high" size={14} opacity={0.6} />
      <span style={{ flex: 1 }}>
        <span style={{ display: 'block', fontSize: typography.size.label, fontWeight: typography.weight.medium }}>{name}</span>
        <span style={{ display: 'block', fontSize: typography.size.micro, opacity: 0.5 }}>{caption}</span>
      </span>
    </ChoiceTile>
  );

  return (
    <div data-testid="voice-picker">
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 12 }}>
        <Heading style={{ margin: 0 }}>{t('learningCard.pronunciationVoice')}</Heading>
        <button
          type="button"
          disabled={!voices || voices.length === 0}
          onClick={() => setOpen(!open)}
          style={{ display: 'flex', alignItems: 'center', gap: 6, borderRadius: 999, padding: '6px 12px', fontFamily: theme.fonts.base, fontSize: typography.size.caption, color: theme.colors.ink, ...theme.cardSurface(2), maxWidth: '60%' }}
        >
          <span style={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{pill}</span>
          <Icon name={open ? 'chevron-up' : 'chevron-down'} size={12} />
        </button>
      </div>
      {voices?.length === 0 && (
        <Muted style={{ textAlign: 'right', marginTop: 8 }}>
          {isLinuxShell() && noVoiceAtAll ? t('learningCard.voiceUnavailableLinux') : t('learningCard.voiceUnavailable')}
        </Muted>
      )}
      {open && voices && (
        <RadioGroup label={t('learningCard.pronunciationVoice')} style={{ display: 'flex', flexDirection: 'column', gap: 8, marginTop: 12 }}>
          {row('automatic', t('learningCard.voiceAutomatic'), t('learningCard.voiceAutomaticCaption'), !storedId, () => choose(null))}
          {voices.map((voice) =>
            row(
              voice.id,
              voice.name,
              voice.quality === 'enhanced' ? `${voice.language} · ${t('learningCard.voiceEnhanced')}` : voice.language,
              voice.id === storedId,
              () => choose(voice),
            ),
          )}
        </RadioGroup>
      )}
    </div>
  );
}

function DashedRule() {
  const theme = useTheme();
  return <div aria-hidden style={{ borderTop: `1px dashed ${theme.colors.inkFaint}`, margin: '22px 0 4px' }} />;
}

export function LearningSheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { data: preferences } = usePreferences();
  const mutation = useUpdatePreferenceMutation();
  const [picked, setPicked] = useState<PracticeModule[]>([...PRACTICE_MODULES]);
  const adopted = useAdoptOnce(preferences, (stored) => setPicked(adoptPracticeModules(stored.practiceModules)));
  const { ref: cardRef, width: cardWidth = 0 } = useBoxWidth<HTMLDivElement>();

  const toggle = (key: PracticeModule) => {
    const next = togglePracticeModule(picked, key);
    if (!next) return;
    setPicked(next);
    mutation.mutate({ practiceModules: next });
  };

  return (
    <div data-testid="learning-sheet" style={{ padding: '8px 16px 40px' }}>
      <SectionTitle sheetTitle title={t('learningCard.sectionTitle')} locale={i18n.language} />
      <Heading>{t('learningCard.practiceModules')}</Heading>
      <Muted style={{ marginBottom: 14 }}>{t('learningCard.practiceModulesHint')}</Muted>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 12 }}>
        {PRACTICE_MODULES.map((key) => {
          const on = picked.includes(key);
          return (
            <ChoiceTile
              key={key}
              role="button"
              selected={on}
              disabled={!adopted}
              label={t(`learningCard.modules.${key}`)}
              testId={`module-${key}`}
              onPress={() => toggle(key)}
              style={{ width: '30%', minHeight: 72, display: 'flex', flexDirection: 'column', gap: 8, textAlign: 'left' }}
            >
              <span aria-hidden style={{ width: 13, height: 13, borderRadius: 7, border: `1.5px solid ${theme.colors.ink}`, display: 'flex', alignItems: 'center', justifyContent: 'center', boxSizing: 'border-box' }}>
                {on && <span style={{ width: 5, height: 5, borderRadius: 3, backgroundColor: theme.colors.ink }} />}
              </span>
              <span style={{ fontSize: typography.size.micro, fontWeight: on ? typography.weight.bold : typography.weight.regular, opacity: on ? 1 : 0.5 }}>
                {t(`learningCard.modules.${key}`)}
              </span>
            </ChoiceTile>
          );
        })}
      </div>
      <DashedRule />
      <Heading>{t('learningCard.learningAlgorithm')}</Heading>
      <div style={{ backgroundColor: theme.colors.backgroundSunken, borderRadius: 14, padding: 14, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
        <div ref={cardRef}>
          <span style={{ fontWeight: typography.weight.bold }}>{t('learningCard.algorithms.fsrs.label')}</span>{' '}
          <span style={{ opacity: 0.4, fontSize: typography.size.caption }}>{t('learningCard.algorithms.fsrs.expansion')}</span>
          <Muted style={{ marginTop: 6, marginBottom: 10 }}>{t('learningCard.algorithms.fsrs.description')}</Muted>
          {cardWidth > 0 && <FsrsIntervalChart width={cardWidth} />}
        </div>
      </div>
      <DashedRule />
      <PronunciationVoicePicker language={preferences?.targetLanguage ?? 'en'} />
    </div>
  );
}
