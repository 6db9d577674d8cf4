import { PlaceholderScreen } from '@/shell';

export default function PairByCodeRoute() {
  return <PlaceholderScreen route="pair/[code]" />;
}
