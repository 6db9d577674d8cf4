import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { createMemoryRouter, Outlet, RouterProvider, useParams, useSearchParams } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { init } from '@/i18n';
import { buildRouteTree, routeSegmentsOf, type RouteModule } from './routeMap';

function screenNamed(name: string): RouteModule {
  return {
    default: function NamedScreen() {
      const params = useParams();
      const [search] = useSearchParams();
      return (
        <p data-testid="screen">
          {name}
          {Object.entries(params).map(([key, value]) => ` ${key}=${value}`)}
          {search.size > 0 ? ` ?${search.toString()}` : ''}
        </p>
      );
    },
  };
}

function layoutNamed(name: string): RouteModule {
  return {
    default: function NamedLayout() {
      return (
        <section data-testid={`layout-${name}`}>
          <Outlet />
        </section>
      );
    },
  };
}

const FILES = [
  '_layout',
  '(public)/_layout',
  '(public)/login',
  '(public)/register',
  '(protected)/_layout',
  '(protected)/index',
  '(protected)/statistics',
  '(protected)/vocabularys',
  '(protected)/practices',
  '(protected)/profile',
  'callback',
  'capture',
  'share',
  'onboarding',
  'pair/[code]',
  'pair/scan',
  'phrase/[id]',
  'practice/[id]',
  'practice/mistakes',
  'practice/quick',
  'dialogue/[id]',
  'vocabulary/[id]',
];

const modules = Object.fromEntries(
  FILES.map((name) => [`./${name}.tsx`, name.endsWith('_layout') ? layoutNamed(name) : screenNamed(name)]),
);

afterEach(cleanup);

function renderAt(url: string, modals: string[] = [], files: Record<string, RouteModule> = modules) {
  const router = createMemoryRouter(buildRouteTree(files, { modals }), { initialEntries: [url] });
  render(<RouterProvider router={router} />);
  return router;
}

describe('route segments', () => {
  it.each([
    ['./(public)/login.tsx', ['(public)', 'login']],
    ['./pair/[code].tsx', ['pair', '[code]']],
    ['./shell.test.tsx', null],
    ['./notes.md', null],
  ])('%s', (file, expected) => {
    expect(routeSegmentsOf(file)).toEqual(expected);
  });
});

describe('route map', () => {
  it.each([
    ['/', '(protected)/index', ['_layout', '(protected)/_layout']],
    ['/login', '(public)/login', ['_layout', '(public)/_layout']],
    ['/(public)/login', '(public)/login', ['_layout', '(public)/_layout']],
    ['/register', '(public)/register', ['(public)/_layout']],
    ['/(protected)', '(protected)/index', ['(protected)/_layout']],
    ['/(protected)/profile', '(protected)/profile', ['(protected)/_layout']],
    ['/statistics', '(protected)/statistics', ['(protected)/_layout']],
    ['/vocabularys', '(protected)/vocabularys', ['(protected)/_layout']],
    ['/practices', '(protected)/practices', ['(protected)/_layout']],
    ['/onboarding', 'onboarding', ['_layout']],
    ['/capture', 'capture', ['_layout']],
    ['/callback', 'callback', ['_layout']],
    ['/share', 'share', ['_layout']],
    ['/pair/scan', 'pair/scan', ['_layout']],
    ['/pair/AB12CD', 'pair/[code] code=AB12CD', ['_layout']],
    ['/phrase/p1', 'phrase/[id] id=p1', ['_layout']],
    ['/practice/s9', 'practice/[id] id=s9', ['_layout']],
    ['/practice/mistakes', 'practice/mistakes', ['_layout']],
    ['/practice/quick', 'practice/quick', ['_layout']],
    ['/dialogue/d1', 'dialogue/[id] id=d1', ['_layout']],
    ['/vocabulary/v1', 'vocabulary/[id] id=v1', ['_layout']],
  ])('%s shows %s', async (url, text, layouts) => {
    renderAt(url);
    expect((await screen.findByTestId('screen')).textContent).toBe(text);
    for (const layout of layouts) expect(screen.getByTestId(`layout-${layout}`)).toBeTruthy();
  });

  it('keeps the query of a group-prefixed address and drops the group from the path', async () => {
    const router = renderAt('/(protected)/vocabularys?deck=b1&cefrLevel=b1');
    expect((await screen.findByTestId('screen')).textContent).toBe('(protected)/vocabularys ?deck=b1&cefrLevel=b1');
    expect(router.state.location.pathname).toBe('/vocabularys');
  });
});

describe('unknown addresses', () => {
  beforeAll(() => init());

  it.each([
    ['without modal routes', []],
    ['with modal routes', ['share']],
  ])('show the app’s not-found screen inside the top-level layout, with the way home (%s)', async (_, modals) => {
    const router = renderAt('/no/such/place', modals);
    const notFound = await screen.findByTestId('route-not-found');
    expect(notFound.textContent).toContain("This page doesn't exist.");
    expect(screen.getByTestId('layout-_layout').contains(notFound)).toBe(true);
    expect(screen.queryByText(/404|Unexpected Application Error/)).toBeNull();
    fireEvent.click(within(notFound).getByTestId('route-error-home'));
    await waitForPath(router, '/');
    expect((await screen.findByTestId('screen')).textContent).toBe('(protected)/index');
  });
});

describe('modal routes', () => {
  /** The screen drawn behind the modal (or alone when none is open). */
  const screenBehind = () => screen.getAllByTestId('screen').find((element) => !element.closest('[role="dialog"]'));
  const modalScreen = async () => within(await screen.findByRole('dialog')).findByTestId('screen');

  it.each([
    ['opened on its own address', null, '(protected)/index'],
    ['pushed from a tab', '/vocabularys?deck=b1', '(protected)/vocabularys ?deck=b1'],
  ])('%s, the share route shows over the screen behind it, which keeps its own address', async (_, from, behind) => {
    const router = renderAt(from ?? '/share?text=hola', ['share']);
    if (from) {
      await screen.findByTestId('screen');
      await act(() => router.navigate('/share?text=hola'));
    }
    expect((await modalScreen()).textContent).toBe('share ?text=hola');
    expect(router.state.location.pathname).toBe('/share');
    expect(screenBehind()?.textContent).toBe(behind);
    expect(screenBehind()?.closest('[inert]')).not.toBeNull();
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(document, { key: 'Escape' })],
    [
      'a press on the backdrop',
      () => {
        fireEvent.pointerDown(screen.getByTestId('modal-backdrop'));
        fireEvent.click(screen.getByTestId('modal-backdrop'));
      },
    ],
  ])('%s goes back to the screen behind, which stayed mounted all along', async (_, dismiss) => {
    const router = renderAt('/vocabularys?deck=b1', ['share']);
    const tab = await screen.findByTestId('screen');
    await act(() => router.navigate('/share?text=hola'));
    await modalScreen();
    expect(screenBehind()).toBe(tab);
    act(dismiss);
    await waitForPath(router, '/vocabularys');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByTestId('screen')).toBe(tab);
    expect(tab.textContent).toBe('(protected)/vocabularys ?deck=b1');
    expect(tab.closest('[inert]')).toBeNull();
  });

  it('opened on its own address, it is pushed over the start screen, and going back leaves that screen as it was', async () => {
    const router = renderAt('/share?text=hola', ['share']);
    await modalScreen();
    const start = screenBehind();
    expect(router.state.historyAction).toBe('PUSH');
    fireEvent.keyDown(document, { key: 'Escape' });
    await waitForPath(router, '/');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByTestId('screen')).toBe(start);
  });

  it('stays open for a press dragged from the card onto the backdrop', async () => {
    const router = renderAt('/share?text=hola', ['share']);
    await modalScreen();
    fireEvent.pointerDown(screen.getByRole('dialog'));
    fireEvent.click(screen.getByTestId('modal-backdrop'));
    await settle();
    expect(router.state.location.pathname).toBe('/share');
  });

  it('leaves an Escape that something in the modal already handled', async () => {
    const router = renderAt('/share?text=hola', ['share']);
    await modalScreen();
    const handled = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    handled.preventDefault();
    document.dispatchEvent(handled);
    await settle();
    expect(router.state.location.pathname).toBe('/share');
    expect(screen.getByRole('dialog')).toBeTruthy();
  });

});

/** Lets a navigation that was started run to its end. */
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 50)));

async function waitForPath(router: ReturnType<typeof renderAt>, pathname: string) {
  await vi.waitFor(() => expect(router.state.location.pathname).toBe(pathname));
}

describe('route error boundaries', () => {
  beforeAll(() => init());

  function failing(): RouteModule {
    return {
      default: function FailingRoute() {
        throw new Error('a field of the wrong type');
      },
    };
  }

  /** The route map with the named route files failing as they render. */
  const failingAt = (...names: string[]) => ({ ...modules, ...Object.fromEntries(names.map((name) => [`./${name}.tsx`, failing()])) });

  beforeEach(() => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
  });
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['a tab screen', '/statistics', '(protected)/statistics', ['_layout', '(protected)/_layout']],
    ['a screen with a parameter', '/vocabulary/v1', 'vocabulary/[id]', ['_layout']],
    ['a modal route', '/share?text=hola', 'share', ['_layout']],
    ['the tabs’ layout', '/practices', '(protected)/_layout', ['_layout']],
    ['the root layout', '/practices', '_layout', []],
  ])('a fault in %s replaces that part alone, inside the layouts around it', async (_, url, failingFile, kept) => {
    renderAt(url, ['share'], failingAt(failingFile));
    const fallback = await screen.findByTestId('route-error');
    expect(fallback.textContent).toContain('Something went wrong while showing this screen.');
    expect(screen.queryByText(/Unexpected Application Error/)).toBeNull();
    for (const layout of kept) expect(screen.getByTestId(`layout-${layout}`).contains(fallback)).toBe(true);
  });

  it('offers the way home, which shows the home tab, except on the home tab itself', async () => {
    const router = renderAt('/statistics', [], failingAt('(protected)/statistics'));
    fireEvent.click(await screen.findByTestId('route-error-home'));
    await waitForPath(router, '/');
    expect((await screen.findByTestId('screen')).textContent).toBe('(protected)/index');

    cleanup();
    renderAt('/', [], failingAt('(protected)/index'));
    await screen.findByTestId('route-error-retry');
    expect(screen.queryByTestId('route-error-home')).toBeNull();
  });

  it('a route that failed for one address renders again for the next', async () => {
    let badId = 'v1';
    const detail: RouteModule = {
      default: function Detail() {
        const { id } = useParams();
        if (id === badId) throw new Error('unreadable word');
        return <p data-testid="screen">word {id}</p>;
      },
    };
    const router = renderAt('/vocabulary/v1', [], { ...modules, './vocabulary/[id].tsx': detail });
    await screen.findByTestId('route-error');
    badId = 'none';
    await act(() => router.navigate('/vocabulary/v2'));
    expect((await screen.findByTestId('screen')).textContent).toBe('word v2');
  });

  it('Retry mounts the screen again with its answers fetched afresh', async () => {
    const answers = [{ lemma: null }, { lemma: 'harbour' }];
    const fetchWord = vi.fn(() => Promise.resolve(answers[Math.min(fetchWord.mock.calls.length - 1, 1)]));
    const detail: RouteModule = {
      default: function Detail() {
        const word = useQuery({ queryKey: ['word'], queryFn: fetchWord, staleTime: Infinity });
        if (!word.data) return <p data-testid="loading" />;
        return <p data-testid="screen">{word.data.lemma!.toUpperCase()}</p>;
      },
    };
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const router = createMemoryRouter(buildRouteTree({ ...modules, './vocabulary/[id].tsx': detail }), {
      initialEntries: ['/vocabulary/v1'],
    });
    render(
      <QueryClientProvider client={queryClient}>
        <RouterProvider router={router} />
      </QueryClientProvider>,
    );
    fireEvent.click(await screen.findByTestId('route-error-retry'));
    expect((await screen.findByTestId('screen')).textContent).toBe('HARBOUR');
    expect(fetchWord).toHaveBeenCalledTimes(2);
  });
});
