import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PairByCodeRoute() {
  return <PlaceholderScreen route="pair/[code]" />;
}
