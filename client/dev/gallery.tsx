/**
 * The kit gallery: every kit piece in one theme, for looking at and for the visual tests.
 * Development builds only; the theme comes from the address: ?palette=americana&mode=light.
 */
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { StrictMode, useState, type ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { ReportSheet, RuledText, TimeOfDayPicker } from '@/components';
import {
  ActionMenu,
  AppBottomSheet,
  AvatarBadge,
  BRAND_MARK_KEYS,
  BrandGlyph,
  BrandMark,
  BrandWordmark,
  CardLabel,
  ChipSelector,
  ContextTagInput,
  EmptyState,
  EngravedArcLabel,
  EngravedBar,
  EngravedLabel,
  EngravedLine,
  EngravedProgressRing,
  EngravedSwitch,
  EngravedText,
  EngravedWell,
  Icon,
  loadLaterGlyphs,
  InfoRow,
  LevelBadge,
  NotificationDrawer,
  SectionTitle,
  ThemeProvider,
  useTheme,
  WeeklyProgressDays,
  WeekRibbon,
  type ThemeMode,
} from '@/design';
import { init as initTranslations } from '@/i18n';

const params = new URLSearchParams(window.location.search);
const mode = (params.get('mode') ?? 'dark') as ThemeMode;
const palette = params.get('palette') ?? 'americana';

function Panel({ title, children, width = 360 }: { title: string; children: ReactNode; width?: number }) {
  const theme = useTheme();
  return (
    <section
      style={{
        ...theme.cardSurface(5),
        borderRadius: 20,
        padding: 16,
        width,
        boxSizing: 'border-box',
        display: 'flex',
        flexDirection: 'column',
        gap: 10,
      }}
    >
      <SectionTitle title={title} gapBelow={8} />
      {children}
    </section>
  );
}

function Swatches() {
  const theme = useTheme();
  const tokens = Object.entries(theme.colors).filter(([name]) => name !== 'accents') as Array<[string, string]>;
  const chip = (color: string, key: string, label?: string, ink?: string) => (
    <div
      key={key}
      title={key}
      style={{
        width: 40,
        height: 40,
        borderRadius: 8,
        backgroundColor: color,
        border: `1px solid ${theme.colors.borderFaint}`,
        color: ink,
        fontSize: 10,
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        fontFamily: 'Inter, sans-serif',
        fontWeight: 700,
      }}
    >
      {label}
    </div>
  );
  return (
    <Panel title="Colours" width={744}>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>{tokens.map(([name, color]) => chip(color, name))}</div>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>
        {theme.accents.map((accent, i) => chip(accent.fill, `accent-${i}`, String(i), accent.ink))}
      </div>
      <div style={{ display: 'flex', gap: 8 }}>
        {theme.accents.slice(0, 6).map((accent, i) => {
          const tone = theme.cardTone(accent.fill);
          return (
            <div key={i} style={{ ...tone.surface, color: tone.ink, borderRadius: 12, padding: '8px 10px', fontWeight: 700, fontFamily: theme.fonts.base }}>
              Tone {i}
            </div>
          );
        })}
      </div>
    </Panel>
  );
}

function Typography() {
  const theme = useTheme();
  return (
    <Panel title="Engraved text">
      <EngravedText text="Tom & <Jerry>" width={320} height={40} viewBox={{ x: 0, y: 0, width: 320, height: 40 }} y={30} fontSize={28} color={theme.colors.ink} />
      <EngravedText
        text="Highlighted"
        width={320}
        height={40}
        viewBox={{ x: 0, y: 0, width: 320, height: 40 }}
        y={30}
        fontSize={28}
        color={theme.colors.ink}
        filterIdRef="engraved-text-100"
        highlightIndices={[0, 4, 8]}
        highlightColor={theme.colors.danger}
      />
      <EngravedLabel text="Fits its width" fontSize={22} color={theme.colors.ink} />
      <EngravedLabel text="A rather long title that squeezes" fontSize={20} color={theme.colors.ink} maxWidth={300} minScale={0.6} />
      <EngravedLabel text="A very long title that has to be cut short here" fontSize={20} color={theme.colors.ink} maxWidth={260} />
      <EngravedLabel text="Inter, measured on a canvas" fontFamily="Inter, sans-serif" fontSize={20} color={theme.colors.ink} maxWidth={300} />
      <EngravedLabel variant="dropCap" text="Élan of the drop capital" fontSize={18} color={theme.colors.ink} dropCapStyle={{ fontSize: 54, color: theme.colors.danger }} />
      <div style={{ height: 8 }} />
      <CardLabel text="CARD LABEL · caption" color={theme.colors.inkMuted} />
      <InfoRow label="Native language" value="English" />
    </Panel>
  );
}

function Shapes() {
  const theme = useTheme();
  const [on, setOn] = useState(true);
  return (
    <Panel title="Shapes">
      <EngravedBar ratio={0.62} width={300} color={theme.colors.positive} />
      <EngravedBar ratio={0.01} width={300} color={theme.colors.warning} height={8} />
      <EngravedLine width={300} strokeColor={theme.colors.ink} />
      <div style={{ display: 'flex', alignItems: 'center', gap: 16 }}>
        <EngravedProgressRing progress={68} size={84} progressColor={theme.colors.warning} />
        <EngravedArcLabel text="STREAK · 12 DAYS" size={96} radius={38} fontSize={10} color={theme.colors.ink} />
        <button type="button" onClick={() => setOn((v) => !v)} style={{ background: 'none', border: 'none', padding: 0 }} aria-label="switch">
          <EngravedSwitch on={on} />
        </button>
        <EngravedSwitch on={false} />
      </div>
      <div style={{ display: 'flex', gap: 12 }}>
        <EngravedWell size={44}>
          <Icon name="book-open" size={20} />
        </EngravedWell>
        <EngravedWell width={120} height={44} strokeColor={theme.colors.border}>
          <Icon name="volume-high" size={20} />
        </EngravedWell>
        <LevelBadge level="B2" size={56} color={theme.colors.backgroundSunken} />
      </div>
    </Panel>
  );
}

function Brand() {
  return (
    <Panel title="Brand" width={744}>
      <div style={{ display: 'flex', gap: 10, flexWrap: 'wrap' }}>
        {BRAND_MARK_KEYS.map((key) => (
          <BrandMark key={key} size={60} variant={key} />
        ))}
      </div>
      <div style={{ display: 'flex', gap: 24, alignItems: 'center' }}>
        <BrandGlyph size={60} variant="split-crimson-indigo" />
        <BrandGlyph size={60} variant="ink" glyphColor="#2D6A65" />
        <BrandWordmark fontSize={44} />
      </div>
    </Panel>
  );
}

function Pieces() {
  const [chips, setChips] = useState<string[]>(['Travel']);
  const [tags, setTags] = useState<string[]>(['finance', 'law']);
  const toggle = (item: string) => setChips((all) => (all.includes(item) ? all.filter((x) => x !== item) : [...all, item]));
  return (
    <Panel title="Badges and chips">
      <div style={{ display: 'flex', gap: 16, alignItems: 'center' }}>
        <AvatarBadge letter="Q" notificationCount={3} onNotificationPress={() => undefined} />
        <AvatarBadge letter="M" relief="raised" badgeSize={48} fontSize={24} />
      </div>
      <ChipSelector items={['Travel', 'Work', 'Films']} activeItems={chips} onToggle={toggle} />
      <ContextTagInput
        tags={tags}
        onAddTag={(tag) => setTags((all) => [...all, tag])}
        onRemoveTag={(tag) => setTags((all) => all.filter((x) => x !== tag))}
      />
    </Panel>
  );
}

function Weeks() {
  return (
    <Panel title="Week">
      <WeekRibbon activeDays={['Mo', 'Tu']} dayProgress={{ We: 0.4, Th: 0.2 }} todayLabel="Th" paper="#EFE8CB" />
      <WeeklyProgressDays activeDays={['Mo']} dayProgress={{ Tu: 0.5, We: 0.25 }} todayLabel="Th" />
    </Panel>
  );
}

/** The icons the gallery shows, in the order its recorded pictures hold them. */
const GALLERY_ICONS = [
  'app-window', 'arrow-down', 'arrow-left', 'arrow-right', 'arrow-right-from-bracket', 'arrow-right-to-bracket',
  'arrow-up', 'backward-step', 'arrow-up-right-from-square', 'arrows-left-right', 'arrows-rotate', 'award', 'bell',
  'bolt', 'bookmark', 'book-open', 'brain', 'bug', 'bullseye', 'calendar', 'chart-simple', 'check', 'chevron-down',
  'chevron-left', 'chevron-right', 'chevron-up', 'circle', 'circle-exclamation', 'circle-half-stroke', 'circle-info',
  'circle-play', 'circle-question', 'circle-xmark', 'clock', 'clock-rotate-left', 'comments', 'copy', 'crown',
  'desktop', 'down-left-and-up-right-to-center', 'download', 'dumbbell', 'ellipsis', 'envelope', 'eye', 'eye-slash',
  'feather', 'file-arrow-down', 'file-pdf', 'file-export', 'filter', 'forward-step', 'fire', 'flag', 'gear', 'globe',
  'graduation-cap', 'hand-fist', 'hashtag', 'headphones',
];

function Icons() {
  return (
    <Panel title="Icons" width={744}>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 12 }}>
        {GALLERY_ICONS.map((name) => (
          <Icon key={name} name={name} size={18} />
        ))}
        <Icon name="flag" size={18} solid />
        <Icon name="bolt" size={18} solid />
      </div>
    </Panel>
  );
}

function Shared() {
  const theme = useTheme();
  return (
    <Panel title="Shared">
      <TimeOfDayPicker value="07:30" onChange={() => undefined} />
      <RuledText text="hidden words stay hidden here" color={theme.colors.ink} />
      <div style={{ height: 140, display: 'flex' }}>
        <EmptyState icon="magnifying-glass" message="No words match these filters" actionLabel="CLEAR FILTERS" onPressAction={() => undefined} />
      </div>
    </Panel>
  );
}

function Overlays() {
  const theme = useTheme();
  const [sheet, setSheet] = useState(false);
  const [menu, setMenu] = useState(false);
  const [drawer, setDrawer] = useState(false);
  const button = { fontFamily: theme.fonts.base, padding: '6px 10px', cursor: 'pointer' } as const;
  return (
    <Panel title="Overlays">
      <div style={{ display: 'flex', gap: 8 }}>
        <button type="button" style={button} onClick={() => setSheet(true)}>Sheet</button>
        <button type="button" style={button} onClick={() => setMenu(true)}>Menu</button>
        <button type="button" style={button} onClick={() => setDrawer(true)}>Drawer</button>
      </div>
      <AppBottomSheet visible={sheet} onClose={() => setSheet(false)} topOffset={80}>
        <ReportSheet
          target={{ targetType: 'vocabulary', targetId: 'gallery', word: 'serendipity', pronunciation: '/ˌser.ənˈdɪp.ə.ti/', level: 'C1' }}
          onDismiss={() => setSheet(false)}
        />
      </AppBottomSheet>
      <ActionMenu
        visible={menu}
        title="serendipity"
        cancelLabel="CANCEL"
        onClose={() => setMenu(false)}
        items={[
          { text: 'SHARE', onPress: () => undefined },
          { text: 'DELETE', style: 'destructive', onPress: () => undefined },
        ]}
      />
      <NotificationDrawer visible={drawer} onClose={() => setDrawer(false)} backLabel="Back" label="Notifications">
        <div style={{ padding: 24 }}>
          <SectionTitle title="Notifications" />
          <EmptyState message="Nothing new" />
        </div>
      </NotificationDrawer>
    </Panel>
  );
}

function Gallery() {
  const theme = useTheme();
  return (
    <main
      data-testid="gallery"
      style={{ backgroundColor: theme.colors.background, minHeight: '100vh', padding: 24, boxSizing: 'border-box' }}
    >
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 24, width: 768, alignItems: 'flex-start' }}>
        <Swatches />
        <Typography />
        <Shapes />
        <Brand />
        <Pieces />
        <Weeks />
        <Shared />
        <Overlays />
        <Icons />
      </div>
    </main>
  );
}

const queryClient = new QueryClient();
const container = document.getElementById('gallery');
// The page renders with its texts whether or not the translation runtime starts.
void Promise.all([initTranslations(), loadLaterGlyphs()]).catch(() => undefined).finally(() => {
  if (!container) return;
  createRoot(container).render(
    <StrictMode>
      <QueryClientProvider client={queryClient}>
        <ThemeProvider mode={mode} palette={palette}>
          <Gallery />
        </ThemeProvider>
      </QueryClientProvider>
    </StrictMode>,
  );
});
